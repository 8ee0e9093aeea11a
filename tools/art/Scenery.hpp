#pragma once

#include "tools/art/Draw.hpp"
#include "tools/art/Text.hpp"

// Pieces of landscape and architecture that several pictures share.

void drawSky(Canvas& c, const Rect& r, Colour top, Colour horizon, int stars, unsigned seed);
void drawMoon(Canvas& c, Point centre, float radius, Colour light);
// A jagged ridge whose peaks reach up to the top of r, filled down to its bottom.
void drawMountains(Canvas& c, const Rect& r, Colour colour, int peaks, unsigned seed);
// The Krastle: a keep with towers and lit windows, standing on the bottom of r.
void drawCastle(Canvas& c, const Rect& r, Colour stone, Colour windows);
// Rows of stone blocks.
void drawStoneWall(Canvas& c, const Rect& r, Colour stone, float blockHeight);
void drawFlame(Canvas& c, const Rect& r, float flicker);
void drawTorch(Canvas& c, Point top, float size, float flicker);
// Darkens the picture toward its edges.
void drawVignette(Canvas& c, const Rect& r, float strength);
void drawLightning(Canvas& c, Point from, Point to, float thickness, unsigned seed);

// Lettering of the game's titles and banners.
TextStyle goldLettering(float size);
TextStyle bloodLettering(float size);
TextStyle steelLettering(float size);
TextStyle captionLettering(float size);

// The game's shield with its initials, filling r.
void drawShieldEmblem(Canvas& c, const Rect& r);

// "GRIMMOR KRASTLE" with its big "I", filling r.
void drawTitleLogo(Canvas& c, const Rect& r);
