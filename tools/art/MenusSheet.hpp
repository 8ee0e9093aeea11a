#pragma once

#include "tools/art/Text.hpp"

// The parts of the shared menu sheet, each painting its own regions of it.
void drawMenuBackground(Canvas& c);
void drawIntroCards(Canvas& c);
void drawDefeatPicture(Canvas& c);
void drawSelectionScreen(Canvas& c);
void drawLadderScreen(Canvas& c);
void drawHud(Canvas& c);
void drawFightBanners(Canvas& c);
void drawFinishBanners(Canvas& c);
void drawWinnerBanners(Canvas& c);
void drawBloodCells(Canvas& c);

// A fighter's name as the HUD and the ladder write it; framed plates get a metal ground.
void paintNamePlate(Canvas& c, const Rect& r, int fighterId, Align align, bool framed);
