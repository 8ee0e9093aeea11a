// The fight HUD: life bars and their frames, name plates, round marks, round banners,
// low-health labels and the timer digits.
#include "tools/art/MenusSheet.hpp"

#include "tools/art/FighterLooks.hpp"
#include "tools/art/Scenery.hpp"

#include <string>

namespace {

const Rect barFrame{5406, 63, 163, 12};
const Rect lifeBar{5407, 50, 161, 10};
const Rect roundMark{5407, 82, 10, 10};
const CellStrip lowHealth{5435, 82, 46, 13, 67, 0, 2};
const CellStrip digits{5573, 49, 14, 17, 16, 0, 10};
const CellStrip p1Names{5406, 99, 161, 11, 0, 15, FighterIdCount}; // one row per character id
const CellStrip p2Names{5579, 99, 161, 11, 0, 15, FighterIdCount};
const CellStrip roundBanners{5185, 54, 77, 20, 0, 84, 3};

void paintBarFrame(Canvas& c, const Rect& r) {
    // Steel rim round a dark red trough: the part of the bar that life has left.
    fillRect(c, r, vertical(Colour{230, 230, 240, 255}, Colour{80, 84, 96, 255}, r));
    const Rect trough = r.inset(1.f);
    fillRect(c, trough, vertical(Colour{110, 10, 14, 255}, Colour{50, 2, 6, 255}, trough));
}

void paintLifeBar(Canvas& c, const Rect& r) {
    // Lit along its middle, the same upside down: the second player's bar is turned round.
    fillRect(
        c, {r.x, r.y, r.w, r.h / 2.f},
        vertical(Colour{200, 150, 0, 255}, Colour{255, 240, 90, 255}, {r.x, r.y, r.w, r.h / 2.f}));
    fillRect(c, {r.x, r.y + r.h / 2.f, r.w, r.h / 2.f},
             vertical(Colour{255, 240, 90, 255}, Colour{200, 150, 0, 255},
                      {r.x, r.y + r.h / 2.f, r.w, r.h / 2.f}));
}

void paintRoundMark(Canvas& c, const Rect& r) {
    // A gold medal for each round won.
    fillEllipse(c, r, black);
    fillEllipse(c, r.inset(1.f), lit(Colour{240, 180, 40, 255}, r, 0.5f));
    fillPolygon(c, starPoints(r.centre(), r.w * 0.3f, r.w * 0.13f, 5), Colour{255, 250, 210, 255});
}

void paintLowHealth(Canvas& c, const Rect& r, int i) {
    drawFittedText(c, "DANGER", r, i == 0 ? bloodLettering(12.f) : goldLettering(12.f));
}

void paintDigit(Canvas& c, const Rect& r, int d) {
    TextStyle style = goldLettering(17.f);
    style.rimWidth = 1;
    style.shadowOffset = 1;
    drawFittedText(c, std::to_string(d), r, style);
}

void paintRoundBanner(Canvas& c, const Rect& r, int round) {
    fillRoundRect(c, {r.x, r.y + 3.f, r.w, r.h - 6.f}, 3.f, withAlpha(black, 170));
    drawFittedText(c, "ROUND " + std::to_string(round + 1), r, steelLettering(18.f));
}

void paintP1Name(Canvas& c, const Rect& r, int id) {
    paintNamePlate(c, r, id, Align::Left, false);
}

// Player 2's bar fills from the right, so its name stands at the right end.
void paintP2Name(Canvas& c, const Rect& r, int id) {
    paintNamePlate(c, r, id, Align::Right, false);
}

} // namespace

void paintNamePlate(Canvas& c, const Rect& r, int fighterId, Align align, bool framed) {
    if (framed) {
        fillRect(c, r, vertical(Colour{60, 58, 66, 255}, Colour{20, 18, 24, 255}, r));
        strokeRect(c, r, 1.f, Colour{200, 160, 80, 255});
    }
    TextStyle style = captionLettering(r.h);
    style.rimWidth = 1;
    drawFittedText(c, fighterLook(fighterId).name,
                   framed ? r.inset(2.f) : Rect{r.x + 2.f, r.y, r.w - 4.f, r.h}, style, align);
}

void drawHud(Canvas& c) {
    drawInCell(c, barFrame, paintBarFrame);
    drawInCell(c, lifeBar, paintLifeBar);
    drawInCell(c, roundMark, paintRoundMark);
    drawStrip(c, lowHealth, paintLowHealth);
    drawStrip(c, digits, paintDigit);
    drawStrip(c, p1Names, paintP1Name);
    drawStrip(c, p2Names, paintP2Name);
    drawStrip(c, roundBanners, paintRoundBanner);
}
