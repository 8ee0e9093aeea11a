// Blood splashes, four kinds, each a row of cells played once where a hit lands.
#include "tools/art/MenusSheet.hpp"

#include <algorithm>
#include <cmath>

namespace {

const CellStrip spray{5406, 360, 60, 31, 61, 0, 5};
const CellStrip burst{5406, 393, 68, 36, 69, 0, 6};
const CellStrip fountain{5406, 246, 49, 64, 50, 0, 7};
const CellStrip pool{5609, 312, 48, 46, 49, 0, 3};

const Colour bloodDark{110, 0, 6, 255};
const Colour bloodBright{210, 16, 24, 255};

struct Splash {
    Point origin;  // in fractions of the cell
    float spread;  // how far the drops fly, in fractions of the cell's width
    float gravity; // how fast they fall, in fractions of its height
    float upward;  // how much they first fly up
    int drops;
    unsigned seed;
};

// Drops fly out from the origin and fall; t runs from 0 (the hit) to 1 (the last cell).
void paintDrops(Canvas& c, const Rect& r, const Splash& s, float t) {
    unsigned seed = s.seed;
    const Point o = r.at(s.origin.x, s.origin.y);
    if (t < 0.4f) {
        // The splat where the blow lands, shrinking as the drops leave it.
        const float core = r.h * (0.42f - t) * 0.9f;
        fillPolygon(c, starPoints(o, core, core * 0.55f, 7, 0.4f),
                    lit(bloodBright, {o.x - core, o.y - core, 2 * core, 2 * core}, 0.3f));
    }
    for (int k = 0; k < s.drops; ++k) {
        const float angle = 6.2832f * nextRandom(seed);
        const float speed = 0.4f + 0.6f * nextRandom(seed);
        const float size = 2.5f + 4.f * nextRandom(seed);
        const float vx = std::cos(angle) * speed * s.spread * r.w;
        const float vy = (std::sin(angle) * 0.6f - s.upward) * speed * r.h;
        const Point p{o.x + vx * t, o.y + vy * t + s.gravity * r.h * t * t};
        const Point tail{p.x - vx * 0.15f, p.y - (vy + 2.f * s.gravity * r.h * t) * 0.15f};
        const float d = size * (1.f - 0.45f * t);
        drawLine(c, tail, p, d * 0.6f, bloodDark);
        const Rect drop{p.x - d / 2.f, p.y - d / 2.f, d, d};
        fillEllipse(c, drop, lit(bloodBright, drop, 0.4f));
    }
}

void paintSpray(Canvas& c, const Rect& r, int i) {
    paintDrops(c, r, {{0.5f, 0.45f}, 0.55f, 0.5f, 0.1f, 10, 3u},
               0.15f + 0.85f * stripPhase(i, spray.cells));
}

void paintBurst(Canvas& c, const Rect& r, int i) {
    paintDrops(c, r, {{0.5f, 0.4f}, 0.6f, 0.6f, 0.2f, 13, 8u},
               0.12f + 0.88f * stripPhase(i, burst.cells));
}

void paintFountain(Canvas& c, const Rect& r, int i) {
    paintDrops(c, r, {{0.5f, 0.6f}, 0.4f, 0.7f, 0.55f, 11, 12u},
               0.1f + 0.9f * stripPhase(i, fountain.cells));
}

// A puddle spreading on the ground, its last cell held while the splash lasts.
void paintPool(Canvas& c, const Rect& r, int i) {
    const float t = 0.4f + 0.3f * i;
    const Rect puddle{r.centre().x - r.w * 0.48f * t, r.bottom() - r.h * 0.32f * t - 2.f,
                      r.w * 0.96f * t, r.h * 0.3f * t};
    fillEllipse(c, puddle, lit(bloodDark, puddle, 0.35f));
    fillEllipse(
        c,
        {puddle.x + puddle.w * 0.2f, puddle.y + puddle.h * 0.15f, puddle.w * 0.3f, puddle.h * 0.3f},
        withAlpha(bloodBright, 200));
    if (i < 2) {
        paintDrops(c, r, {{0.5f, 0.7f}, 0.3f, 0.4f, 0.5f, 8, 21u}, 0.3f + 0.35f * i);
    }
}

} // namespace

void drawBloodCells(Canvas& c) {
    drawStrip(c, spray, paintSpray);
    drawStrip(c, burst, paintBurst);
    drawStrip(c, fountain, paintFountain);
    drawStrip(c, pool, paintPool);
}
