// The character selection screen and the story ladder: their backgrounds, portraits,
// cursors, title, markers and name plates.
#include "tools/art/MenusSheet.hpp"

#include "tools/art/Portraits.hpp"
#include "tools/art/Scenery.hpp"

namespace {

const Rect selectionBackground{486, 393, 400, 254};
const CellStrip selectionPortraits{904, 409, 59, 74, 64, 0, FighterIdCount};
const CellStrip p1Cursor{904, 571, 67, 82, 72, 0, 2};
const CellStrip p2Cursor{1051, 571, 67, 82, 72, 0, 2};

const Rect ladderBackground{505, 773, 399, 277};
const CellStrip ladderTitle{921, 765, 126, 18, 128, 0, 3};
const CellStrip ladderPortraits{923, 789, 26, 32, 31, 0, FighterIdCount};
const CellStrip ladderMarker{1143, 787, 31, 36, 36, 0, 3};
// Name plates by character id, two to a row.
const CellStrip ladderPlatesLeft{921, 1006, 70, 16, 0, 18, 4};  // ids 0, 2, 4, 6
const CellStrip ladderPlatesRight{993, 1006, 70, 16, 0, 18, 3}; // ids 1, 3, 5

// The grid of the selection screen, in the background's own pixels: the view's cells
// (151 by 227 units from (87, 136), 171.5 and 248 apart) divided by its stretch.
constexpr float selectionScaleX = 1024.f / 400.f;
constexpr float selectionScaleY = 768.f / 254.f;
const bool gridHasPortrait[2][5] = {{true, true, false, true, true},
                                    {false, true, true, true, false}};

Rect selectionCell(int column, int row) {
    return {(87.f + 171.52429f * column) / selectionScaleX,
            (136.f + 247.94189f * row) / selectionScaleY, 151.f / selectionScaleX,
            227.f / selectionScaleY};
}

void paintSelectionBackground(Canvas& c, const Rect& r) {
    drawStoneWall(c, r, Colour{58, 52, 60, 255}, 12.f);
    fillRect(c, r, vertical(withAlpha(black, 60), withAlpha(black, 190), r));
    // Banners hang between the pillars.
    for (int i = 0; i < 6; ++i) {
        const float x = r.x + r.w * (0.02f + 0.2f * i);
        fillRect(c, {x, r.y, r.w * 0.035f, r.h},
                 horizontal(Colour{70, 64, 70, 255}, Colour{26, 22, 28, 255}, r));
    }
    drawTorch(c, r.at(0.04f, 0.46f), 10.f, 0.2f);
    drawTorch(c, r.at(0.96f, 0.46f), 10.f, 0.8f);
    fillRect(c, {r.x, r.y + r.h * 0.87f, r.w, r.h * 0.13f},
             vertical(Colour{40, 26, 20, 255}, Colour{12, 8, 6, 255}, r));
    // A lit alcove behind every cell; the empty ones hold the game's emblem.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Rect cell = selectionCell(column, row);
            const Rect alcove = cell.inset(-3.f);
            fillRoundRect(c, alcove, 3.f,
                          vertical(Colour{90, 60, 30, 255}, Colour{30, 20, 12, 255}, alcove));
            fillRect(c, cell, Colour{16, 12, 14, 255});
            if (!gridHasPortrait[row][column]) {
                drawShieldEmblem(c, {cell.x + cell.w * 0.15f, cell.y + cell.h * 0.25f,
                                     cell.w * 0.7f, cell.h * 0.5f});
            }
        }
    }
    drawFittedText(c, "SELECT YOUR FIGHTER", {r.x + r.w * 0.1f, r.y + 3.f, r.w * 0.8f, 36.f},
                   goldLettering(30.f));
    drawVignette(c, r, 0.35f);
}

void paintSelectionPortrait(Canvas& c, const Rect& r, int id) {
    drawPortraitCard(c, r, id);
}

// A cursor frame: the card's edges in the player's colour, with its tag in the corner; the
// middle stays clear so the portrait shows through.
void paintCursor(Canvas& c, const Rect& r, Colour colour, const char* tag) {
    const float t = 4.f;
    strokeRect(c, r, t + 1.f, black);
    strokeRect(c, r.inset(0.5f), t, vertical(shade(colour, 1.5f), shade(colour, 0.8f), r));
    const Rect label{r.x, r.y, r.w * 0.46f, r.h * 0.18f};
    fillRect(c, label, shade(colour, 0.7f));
    strokeRect(c, label, 1.f, black);
    TextStyle style = captionLettering(12.f);
    drawFittedText(c, tag, label.inset(1.f), style);
}

void paintP1Cursor(Canvas& c, const Rect& r, int i) {
    paintCursor(c, r, i == 0 ? Colour{230, 30, 30, 255} : Colour{255, 200, 60, 255}, "1P");
}

void paintP2Cursor(Canvas& c, const Rect& r, int i) {
    paintCursor(c, r, i == 0 ? Colour{40, 110, 255, 255} : Colour{120, 240, 255, 255}, "2P");
}

// The ladder's floors, in the background's own pixels (the view's rows divided by its stretch).
constexpr float ladderScaleX = 1024.f / 399.f;
constexpr float ladderScaleY = 768.f / 277.f;

void paintLadderBackground(Canvas& c, const Rect& r) {
    drawSky(c, r, Colour{6, 6, 20, 255}, Colour{90, 30, 40, 255}, 60, 41u);
    drawMountains(c, {r.x, r.y + r.h * 0.6f, r.w, r.h * 0.3f}, Colour{30, 20, 36, 255}, 7, 17u);
    // The tower, with one lit floor for each opponent.
    const Rect tower{130.f, 10.f, 200.f, r.h - 10.f};
    drawStoneWall(c, tower, Colour{70, 64, 74, 255}, 10.f);
    fillRect(c, tower, horizontal(withAlpha(white, 30), withAlpha(black, 140), tower));
    for (int k = 0; k < 4; ++k) {
        const float top = (143.f + 131.f * k) / ladderScaleY;
        const Rect floor{tower.x + 8.f, top - 4.f, tower.w - 16.f, 40.f};
        fillRoundRect(c, floor, 4.f,
                      vertical(Colour{60, 36, 20, 230}, Colour{20, 12, 8, 230}, floor));
        fillRect(c, {floor.x, floor.bottom() - 3.f, floor.w, 3.f}, Colour{150, 110, 60, 255});
        drawTorch(c, {floor.right() - 6.f, top + 6.f}, 5.f, 0.3f * k);
    }
    // The climb: a chain up the left of the tower, where the player's marker rises.
    const float chainX = (252.f + 40.f) / ladderScaleX;
    for (float y = 20.f; y < r.h - 10.f; y += 6.f) {
        strokeEllipse(c, {chainX - 3.f, y, 6.f, 8.f}, 1.5f, Colour{170, 170, 180, 255});
    }
    fillRect(c, {r.x, r.h - 28.f, r.w, 28.f}, vertical(Colour{30, 20, 16, 255}, black, r));
    drawVignette(c, r, 0.4f);
}

void paintLadderTitle(Canvas& c, const Rect& r, int i) {
    const char* words = i < 2 ? "THE TOWER" : "NEXT FIGHT";
    TextStyle style = i == 0   ? goldLettering(18.f)
                      : i == 1 ? steelLettering(18.f)
                               : bloodLettering(18.f);
    drawFittedText(c, words, r, style);
}

void paintLeftPlate(Canvas& c, const Rect& r, int i) {
    paintNamePlate(c, r, 2 * i, Align::Centre, true);
}
void paintRightPlate(Canvas& c, const Rect& r, int i) {
    paintNamePlate(c, r, 2 * i + 1, Align::Centre, true);
}

void paintLadderPortrait(Canvas& c, const Rect& r, int id) {
    drawPortraitCard(c, r, id);
}

// The player's marker: a bright frame around the player's portrait, pointing at the foe.
void paintLadderMarker(Canvas& c, const Rect& r, int i) {
    const Colour colour = i == 0   ? Colour{255, 210, 60, 255}
                          : i == 1 ? Colour{255, 110, 30, 255}
                                   : Colour{230, 20, 30, 255};
    const Rect frame{r.x, r.y, r.w - 6.f, r.h};
    strokeRect(c, frame, 3.f, black);
    strokeRect(c, frame.inset(0.5f), 2.f, colour);
    fillPolygon(c,
                {{r.right() - 7.f, r.centre().y - 6.f},
                 {r.right(), r.centre().y},
                 {r.right() - 7.f, r.centre().y + 6.f}},
                colour);
}

} // namespace

void drawSelectionScreen(Canvas& c) {
    drawInCell(c, selectionBackground, paintSelectionBackground);
    drawStrip(c, selectionPortraits, paintSelectionPortrait);
    drawStrip(c, p1Cursor, paintP1Cursor);
    drawStrip(c, p2Cursor, paintP2Cursor);
}

void drawLadderScreen(Canvas& c) {
    drawInCell(c, ladderBackground, paintLadderBackground);
    drawStrip(c, ladderTitle, paintLadderTitle);
    drawStrip(c, ladderPortraits, paintLadderPortrait);
    drawStrip(c, ladderMarker, paintLadderMarker);
    drawStrip(c, ladderPlatesLeft, paintLeftPlate);
    drawStrip(c, ladderPlatesRight, paintRightPlate);
}
