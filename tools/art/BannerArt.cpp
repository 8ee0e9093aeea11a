// The fight's big banners: the animated "FIGHT!", the finishing call and each winner's line.
#include "tools/art/MenusSheet.hpp"

#include "tools/art/FighterLooks.hpp"
#include "tools/art/Scenery.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Cells run down a column 72 pixels apart. The fight banner's first cell is cut one pixel
// further right than the rest, so its column is painted from the leftmost edge.
constexpr int bannerCells = 18;
const CellStrip fightBanner{2646, 16, 328, 68, 0, 72, bannerCells};
const CellStrip finishHim{2983, 16, 327, 68, 0, 72, bannerCells};
const CellStrip finishHer{3317, 16, 327, 68, 0, 72, bannerCells};
const CellStrip winners{3715, 16, 327, 50, 0, 52, FighterIdCount};
const CellStrip winnersLit{4046, 16, 327, 50, 0, 52, FighterIdCount};

// The fight banner reaches at most its tenth cell before it leaves the screen; the later
// cells hold the settled word.
constexpr int fightAnimationCells = 10;

// Draws the word centred on a point of the cell, fitted to the given share of the cell.
void drawWordAt(Canvas& c, const Rect& r, Point centre, const std::string& word, float scale,
                TextStyle style) {
    const Rect box{centre.x - r.w * scale / 2.f, centre.y - r.h * scale / 2.f, r.w * scale,
                   r.h * scale};
    style.size *= scale;
    drawFittedText(c, word, box, style);
}

// "FIGHT!" rushes at the player: it grows, overshoots, settles, then flashes while it stays.
const float fightScales[fightAnimationCells] = {0.3f,  0.48f, 0.66f, 0.84f, 1.f,
                                                0.94f, 0.9f,  0.9f,  0.9f,  0.9f};

void paintFightCell(Canvas& c, const Rect& r, int i) {
    const int step = std::min(i, fightAnimationCells - 1);
    const float scale = fightScales[step];
    const float burst = step >= 3 && step <= 6 ? 1.f - (step - 3) / 4.f : 0.f;
    if (burst > 0.f) {
        fillPolygon(c, starPoints(r.centre(), r.h * 0.5f, r.h * 0.22f, 12, 0.3f * step),
                    withAlpha(Colour{255, 230, 140, 255}, static_cast<std::uint8_t>(220 * burst)));
    }
    TextStyle style = goldLettering(r.h * 0.9f);
    style.rimWidth = std::max(1, static_cast<int>(3 * scale));
    style.shadowOffset = style.rimWidth;
    if (i >= 4 && i % 2 == 1) {
        style.top = white;
        style.bottom = Colour{255, 200, 90, 255};
    }
    drawWordAt(c, r, r.centre(), "FIGHT!", scale, style);
}

// The finishing call slams down from full size to its place, then drips blood.
const int slamCells = 3;

void paintFinishCell(Canvas& c, const Rect& r, int i, const char* words) {
    const float scale = i < slamCells ? 1.f - 0.08f * i : 0.76f;
    const Point centre{r.centre().x, i < slamCells ? r.centre().y : r.y + r.h * 0.4f};
    TextStyle style = bloodLettering(r.h * 0.8f);
    style.rimWidth = 3;
    style.shadowOffset = 3;
    if (i < slamCells || i % 4 == 0) {
        style.top = Colour{255, 210, 190, 255};
    }
    drawWordAt(c, r, centre, words, scale, style);
    if (i < slamCells) {
        return;
    }
    const float run = std::min(1.f, (i - slamCells) / 8.f);
    const float from = r.y + r.h * 0.62f;
    for (int k = 0; k < 11; ++k) {
        const float x = r.x + r.w * (0.15f + 0.07f * k);
        const float length =
            (r.bottom() - from - 5.f) * run * (0.4f + 0.6f * std::abs(std::sin(k * 2.3f)));
        drawLine(c, {x, from}, {x, from + length}, 3.f, Colour{140, 0, 8, 255});
        fillEllipse(c, {x - 2.5f, from + length - 2.f, 5.f, 6.f}, Colour{190, 10, 16, 255});
    }
}

void paintFinishHim(Canvas& c, const Rect& r, int i) {
    paintFinishCell(c, r, i, "KRESH HIM!");
}
void paintFinishHer(Canvas& c, const Rect& r, int i) {
    paintFinishCell(c, r, i, "KRESH HER!");
}

void paintWinner(Canvas& c, const Rect& r, int id, bool lit) {
    fillRoundRect(c, {r.x, r.y + r.h * 0.12f, r.w, r.h * 0.76f}, 8.f, withAlpha(black, 150));
    TextStyle style = lit ? steelLettering(r.h * 0.6f) : goldLettering(r.h * 0.6f);
    style.rimWidth = 2;
    style.shadowOffset = 2;
    drawFittedText(c, std::string(fighterLook(id).name) + " WINS", r.inset(6.f), style);
}

void paintWinnerDim(Canvas& c, const Rect& r, int id) {
    paintWinner(c, r, id, false);
}
void paintWinnerLit(Canvas& c, const Rect& r, int id) {
    paintWinner(c, r, id, true);
}

} // namespace

void drawFightBanners(Canvas& c) {
    drawStrip(c, fightBanner, paintFightCell);
}

void drawFinishBanners(Canvas& c) {
    drawStrip(c, finishHim, paintFinishHim);
    drawStrip(c, finishHer, paintFinishHer);
}

void drawWinnerBanners(Canvas& c) {
    drawStrip(c, winners, paintWinnerDim);
    drawStrip(c, winnersLit, paintWinnerLit);
}
