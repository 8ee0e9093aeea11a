// Full-screen pictures of the menu sheet: the menu background, the intro's cards and the
// defeat picture. Each is 390 (or 400) by 250 pixels, stretched over the whole view.
#include "tools/art/MenusSheet.hpp"

#include "tools/art/Portraits.hpp"
#include "tools/art/Scenery.hpp"

namespace {

// Each picture's cell on the menu sheet, in the sheet's pixels; only the defeat picture is 400 by
// 254.
const Rect menuBackground{1440, 885, 390, 250};
const Rect presentsCard{1890, 1551, 390, 250};
const Rect titleCard{2320, 1551, 390, 250};
const Rect legendCard{2738, 1551, 390, 250};
const Rect challengeCard{3162, 1551, 390, 250};
const Rect lineupCard{3586, 1551, 390, 250};
const Rect defeatPicture{4010, 1551, 400, 254};

const Colour nightTop{8, 8, 24, 255};
const Colour nightHorizon{70, 34, 60, 255};
const Colour castleStone{46, 44, 58, 255};
const Colour litWindow{255, 190, 80, 255};

// Layers run back to front: sky, moon, far mountains, castle, then near mountains that cover the
// castle's foot.
void drawCastleNight(Canvas& c, const Rect& r) {
    drawSky(c, r, nightTop, nightHorizon, 70, 11u);
    drawMoon(c, r.at(0.8f, 0.22f), r.h * 0.09f, Colour{250, 240, 210, 255});
    drawMountains(c, {r.x, r.y + r.h * 0.45f, r.w, r.h * 0.4f}, Colour{34, 26, 48, 255}, 6, 5u);
    drawCastle(c, {r.x + r.w * 0.46f, r.y + r.h * 0.3f, r.w * 0.46f, r.h * 0.5f}, castleStone,
               litWindow);
    drawMountains(c, {r.x, r.y + r.h * 0.72f, r.w, r.h * 0.28f}, Colour{18, 14, 24, 255}, 9, 3u);
}

void paintMenuBackground(Canvas& c, const Rect& r) {
    drawCastleNight(c, r);
    // A stone slab behind the captions keeps the white text readable.
    const Rect slab{r.x + r.w * 0.17f, r.y + r.h * 0.3f, r.w * 0.7f, r.h * 0.64f};
    fillRoundRect(c, slab, 6.f, withAlpha(Colour{10, 8, 14, 255}, 150));
    strokeRect(c, slab.inset(2.f), 1.f, withAlpha(Colour{200, 160, 80, 255}, 120));
    drawTorch(c, r.at(0.09f, 0.55f), r.h * 0.06f, 0.3f);
    drawTorch(c, r.at(0.93f, 0.55f), r.h * 0.06f, 0.7f);
    drawTitleLogo(c, {r.x + r.w * 0.22f, r.y + r.h * 0.03f, r.w * 0.56f, r.h * 0.24f});
    // The vignette comes last, so it darkens the edges over the logo and torches too.
    drawVignette(c, r, 0.5f);
}

void paintPresentsCard(Canvas& c, const Rect& r) {
    // A radial fill from the centre out to the bottom-right corner fades the red to near black at
    // the edges.
    fillRect(c, r,
             Paint(Paint::Radial, Colour{70, 10, 14, 255}, Colour{6, 2, 4, 255}, r.centre(),
                   r.at(1.f, 1.f)));
    // The shield is 0.44 h wide and starts 0.22 h left of the centre, so it is centred.
    drawShieldEmblem(c, {r.centre().x - r.h * 0.22f, r.y + r.h * 0.14f, r.h * 0.44f, r.h * 0.48f});
    drawFittedText(c, "PRESENTS", {r.x, r.y + r.h * 0.7f, r.w, r.h * 0.14f},
                   steelLettering(r.h * 0.12f));
}

void paintTitleCard(Canvas& c, const Rect& r) {
    drawCastleNight(c, r);
    // Lightning goes down before the vignette and logo, so both lie over it.
    drawLightning(c, r.at(0.2f, 0.f), r.at(0.32f, 0.62f), 1.5f, 21u);
    drawLightning(c, r.at(0.95f, 0.f), r.at(0.86f, 0.45f), 1.f, 4u);
    drawVignette(c, r, 0.55f);
    drawTitleLogo(c, {r.x + r.w * 0.1f, r.y + r.h * 0.08f, r.w * 0.8f, r.h * 0.42f});
    drawFittedText(c, "A TOURNAMENT OF BLOOD AND STONE", {r.x, r.y + r.h * 0.84f, r.w, r.h * 0.08f},
                   captionLettering(r.h * 0.07f));
}

// Shared by the legend and challenge cards, which differ only in sky colours and the two lines.
void paintStoryCard(Canvas& c, const Rect& r, Colour skyTop, Colour skyBottom, const char* line1,
                    const char* line2) {
    drawSky(c, r, skyTop, skyBottom, 20, 31u);
    // The mountains are a shade of the sky's bottom colour, so each card's hills match its sky.
    drawMountains(c, {r.x, r.y + r.h * 0.5f, r.w, r.h * 0.3f}, shade(skyBottom, 0.4f), 5, 9u);
    drawCastle(c, {r.x + r.w * 0.3f, r.y + r.h * 0.28f, r.w * 0.4f, r.h * 0.5f},
               Colour{20, 16, 20, 255}, Colour{255, 120, 40, 255});
    // The ground's gradient spans the whole card, so the band shows only its lower, darker end.
    fillRect(c, {r.x, r.y + r.h * 0.78f, r.w, r.h * 0.22f},
             vertical(Colour{14, 10, 12, 255}, black, r));
    drawVignette(c, r, 0.5f);
    // The first line sits at the top in caption lettering, the second at the bottom in gold.
    drawFittedText(c, line1, {r.x + r.w * 0.04f, r.y + r.h * 0.05f, r.w * 0.92f, r.h * 0.12f},
                   captionLettering(r.h * 0.1f));
    drawFittedText(c, line2, {r.x + r.w * 0.04f, r.y + r.h * 0.82f, r.w * 0.92f, r.h * 0.12f},
                   goldLettering(r.h * 0.1f));
}

void paintLineupCard(Canvas& c, const Rect& r) {
    fillRect(c, r, vertical(Colour{40, 6, 10, 255}, Colour{6, 2, 6, 255}, r));
    sprinkle(c, r, 40, Colour{255, 140, 40, 160}, 1.5f, 77u);
    // Four equal columns in this order, each with a bust in player 1's colours.
    const int fighters[] = {FighterTavoRenn, FighterVantrix, FighterMirelVasque, FighterDorsanPell};
    const float w = r.w / 4.f;
    for (int i = 0; i < 4; ++i) {
        PortraitPose pose;
        pose.glow = 0.6f;
        pose.lift = 0.5f;
        // The two left busts take turn 0.4 and the two right -0.4, mirroring the line about its
        // middle.
        pose.turn = i < 2 ? 0.4f : -0.4f;
        drawBust(c, {r.x + w * i, r.y + r.h * 0.36f, w, r.h * 0.64f}, fighterLook(fighters[i]), 1,
                 pose);
    }
    drawTitleLogo(c, {r.x + r.w * 0.18f, r.y + r.h * 0.03f, r.w * 0.64f, r.h * 0.3f});
    // A dark strip over the busts' lower edge keeps the caption readable.
    fillRect(c, {r.x, r.y + r.h * 0.86f, r.w, r.h * 0.14f}, withAlpha(black, 170));
    drawFittedText(c, "PRESS ANY KEY", {r.x, r.y + r.h * 0.87f, r.w, r.h * 0.11f},
                   steelLettering(r.h * 0.09f));
}

void paintDefeatPicture(Canvas& c, const Rect& r) {
    drawSky(c, r, Colour{30, 2, 4, 255}, Colour{110, 20, 14, 255}, 0, 1u);
    drawMountains(c, {r.x, r.y + r.h * 0.45f, r.w, r.h * 0.35f}, Colour{40, 8, 10, 255}, 7, 13u);
    fillRect(c, {r.x, r.y + r.h * 0.78f, r.w, r.h * 0.22f},
             vertical(Colour{30, 10, 8, 255}, Colour{8, 2, 2, 255}, r));
    // A broken sword in the dirt, a fallen shield beside it.
    const Point hilt = r.at(0.5f, 0.44f);
    // The blade runs from the hilt down into the ground band at a slight slant; the crossguard
    // sits just below the hilt and the grip above it.
    drawLine(c, hilt, r.at(0.52f, 0.82f), r.w * 0.025f,
             vertical(Colour{200, 206, 220, 255}, Colour{90, 96, 110, 255}, r));
    drawLine(c, {hilt.x - r.w * 0.06f, hilt.y + r.h * 0.05f},
             {hilt.x + r.w * 0.06f, hilt.y + r.h * 0.05f}, r.w * 0.018f, Colour{120, 80, 30, 255});
    drawLine(c, {hilt.x, hilt.y - r.h * 0.06f}, hilt, r.w * 0.02f, Colour{70, 40, 20, 255});
    const Rect shield{r.x + r.w * 0.6f, r.y + r.h * 0.7f, r.w * 0.2f, r.h * 0.14f};
    fillEllipse(c, shield, lit(Colour{90, 30, 30, 255}, shield));
    strokeEllipse(c, shield, 2.f, Colour{160, 130, 60, 255});
    // A red pool in the dirt under the sword.
    fillEllipse(c, {r.x + r.w * 0.3f, r.y + r.h * 0.84f, r.w * 0.4f, r.h * 0.06f},
                withAlpha(Colour{120, 0, 0, 255}, 200));
    drawVignette(c, r, 0.7f);
    drawFittedText(c, "DEFEATED", {r.x, r.y + r.h * 0.06f, r.w, r.h * 0.22f},
                   bloodLettering(r.h * 0.2f));
    drawFittedText(c, "THE KRASTLE CLAIMS ANOTHER SOUL",
                   {r.x + r.w * 0.05f, r.y + r.h * 0.88f, r.w * 0.9f, r.h * 0.08f},
                   captionLettering(r.h * 0.07f));
}

void paintLegendCard(Canvas& c, const Rect& r) {
    paintStoryCard(c, r, Colour{20, 10, 30, 255}, Colour{150, 50, 30, 255},
                   "EVERY HUNDRED YEARS THE KRASTLE WAKES", "ITS GATES OPEN TO THE STRONG");
}

void paintChallengeCard(Canvas& c, const Rect& r) {
    paintStoryCard(c, r, Colour{4, 4, 12, 255}, Colour{60, 20, 60, 255},
                   "FOUR FIGHTERS ANSWER ITS CALL", "ONLY ONE WILL RULE IT");
}

} // namespace

// Each of these paints its pictures into their cells on the given menu-sheet canvas.
void drawMenuBackground(Canvas& c) {
    drawInCell(c, menuBackground, paintMenuBackground);
}

void drawIntroCards(Canvas& c) {
    drawInCell(c, presentsCard, paintPresentsCard);
    drawInCell(c, titleCard, paintTitleCard);
    drawInCell(c, legendCard, paintLegendCard);
    drawInCell(c, challengeCard, paintChallengeCard);
    drawInCell(c, lineupCard, paintLineupCard);
}

void drawDefeatPicture(Canvas& c) {
    drawInCell(c, defeatPicture, paintDefeatPicture);
}
