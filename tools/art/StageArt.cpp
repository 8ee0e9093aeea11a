// The five stage sheets. Each layer is painted as one depth plane of its stage's scene,
// cut by the stage rows the game itself uses: layer 0 is an opaque far backdrop, every
// layer above it is transparent wherever nearer planes let the farther ones show, and
// the floor meets the line the fighters stand on.
#include "fight/stages/StageId.hpp"
#include "fight/stages/StageRows.hpp"
#include "tools/art/Draw.hpp"
#include "tools/art/Sheets.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Feet of a standing fighter below its sprite's top-left corner, in view units
// (bottom of the idle hurt box).
constexpr float standHeight = 546.f;
// Pixels of clear space that sheetSize adds beyond the farthest rectangle on the right and at the
// bottom.
constexpr int sheetMargin = 8;

// ---- noise and shapes

float hash01(unsigned seed, int i) {
    // Unsigned arithmetic wraps, so the mixing is well defined. The same seed and index always
    // give the same value, so every run paints identical art.
    unsigned h = seed * 374761393u + static_cast<unsigned>(i) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 24 bits and divides by 0xffffff, giving a value from 0 to 1 inclusive.
    return ((h ^ (h >> 16)) & 0xffffffu) / static_cast<float>(0xffffff);
}

// Smooth value noise from 0 to 1, three octaves.
float noise(unsigned seed, float x) {
    // Sums three octaves at scales 1, 2 and 4, each weighted by 1/scale. Dividing by the total
    // weight of 1.75 keeps the result between 0 and 1.
    float sum = 0.f;
    float weight = 0.f;
    for (int octave = 0; octave < 3; ++octave) {
        const float scale = static_cast<float>(1 << octave);
        const float fx = x * scale;
        // floor rather than truncation, so negative x still finds the lattice point to its left.
        const int i = static_cast<int>(std::floor(fx));
        float t = fx - i;
        // Smoothstep on the fraction: for x = 2.5 the first octave has i = 2 and t = 0.5, which
        // stays 0.5 and blends the two hashes equally; near whole numbers the slope flattens, so
        // there are no corners.
        t = t * t * (3.f - 2.f * t);
        // A different seed per octave, so the finer octaves do not repeat the coarse one's
        // pattern.
        const unsigned s = seed + 977u * static_cast<unsigned>(octave);
        sum += (hash01(s, i) + (hash01(s, i + 1) - hash01(s, i)) * t) / scale;
        weight += 1.f / scale;
    }
    return sum / weight;
}

// The height of a jagged skyline for every column of the canvas.
std::vector<float> ridge(int width, float base, float amplitude, float period, unsigned seed) {
    std::vector<float> top(width);
    for (int x = 0; x < width; ++x) {
        // Noise runs from 0 to 1, so each top lies between base - amplitude and base. For example
        // ridge(w, 200, 55, 90, s) keeps its peaks between y 145 and 200, with a new lattice value
        // every 90 columns in the first octave.
        top[x] = base - amplitude * noise(seed, x / period);
    }
    return top;
}

// Fills every column from its top down to bottom, smoothing the top edge.
void fillBelow(Canvas& c, const std::vector<float>& top, float bottom, const Paint& paint) {
    // Stops at whichever is shorter, the canvas or the height list.
    for (int x = 0; x < c.width() && x < static_cast<int>(top.size()); ++x) {
        // Rows above the canvas are skipped, and bottom is clamped to the canvas height.
        const int first = std::max(0, static_cast<int>(std::floor(top[x])));
        const int last = std::min(c.height(), static_cast<int>(std::ceil(bottom)));
        for (int y = first; y < last; ++y) {
            // Antialiases the top edge: with top 10.3 the loop starts at row 10 with coverage 0.7,
            // and row 11 and below get full coverage.
            const float coverage = std::clamp(y + 1.f - top[x], 0.f, 1.f);
            c.blend(x, y, paint.at(x + 0.5f, y + 0.5f), coverage);
        }
    }
}

void glow(Canvas& c, Point centre, float radius, Colour colour) {
    // Radial fill from the colour at the centre to fully transparent at radius, so overlapping
    // glows add up softly.
    fillEllipse(
        c, {centre.x - radius, centre.y - radius, radius * 2.f, radius * 2.f},
        Paint(Paint::Radial, colour, withAlpha(colour, 0), centre, {centre.x + radius, centre.y}));
}

// A tongue of fire standing on base, with its light around it.
void flame(Canvas& c, Point base, float height) {
    // The light is drawn first, 1.6 times the flame's height, so the tongues stay on top of it.
    glow(c, {base.x, base.y - height * 0.4f}, height * 1.6f, Colour{255, 150, 50, 90});
    const float w = height * 0.45f;
    const Colour layers[] = {{230, 70, 20, 230}, {255, 160, 40, 240}, {255, 240, 170, 255}};
    // Three tongues shrinking to 1, 0.72 and 0.44 of the size; the smallest and brightest is drawn
    // last, so it ends up in the middle.
    for (int i = 0; i < 3; ++i) {
        const float k = 1.f - 0.28f * i;
        fillPolygon(c,
                    {{base.x - w * k, base.y},
                     {base.x - w * k * 0.7f, base.y - height * k * 0.45f},
                     {base.x, base.y - height * k},
                     {base.x + w * k * 0.6f, base.y - height * k * 0.5f},
                     {base.x + w * k, base.y}},
                    layers[i]);
    }
}

// A fire bowl on a short stand.
void brazier(Canvas& c, Point base, float size, Colour metal) {
    // The stand's gradient rectangle spans only the stand's width, so the shading runs across the
    // pole whatever its height.
    fillRect(c, {base.x - size * 0.08f, base.y - size * 0.9f, size * 0.16f, size * 0.9f},
             horizontal(shade(metal, 1.3f), shade(metal, 0.5f),
                        {base.x - size * 0.08f, 0.f, size * 0.16f, 1.f}));
    fillRect(c, {base.x - size * 0.3f, base.y - size * 0.08f, size * 0.6f, size * 0.08f},
             shade(metal, 0.7f));
    const Rect bowl{base.x - size * 0.45f, base.y - size * 1.2f, size * 0.9f, size * 0.4f};
    fillEllipse(c, bowl, lit(metal, bowl));
    // The flame starts 30% of the way down the bowl, so it rises out of the bowl rather than
    // sitting on its rim.
    flame(c, {base.x, bowl.y + bowl.h * 0.3f}, size * 0.9f);
}

// A round column with a capital and a base, lit from the left.
void column(Canvas& c, float x, float top, float bottom, float width, Colour stone) {
    // The shaft is lit from the left: 1.25 times the stone at the left edge down to 0.55 at the
    // right.
    const Rect shaft{x - width / 2.f, top, width, bottom - top};
    fillRect(c, shaft, horizontal(shade(stone, 1.25f), shade(stone, 0.55f), shaft));
    // Three flutes, at a quarter, half and three quarters of the shaft's width, stopping 4 px
    // short of each end.
    for (int flute = 1; flute < 4; ++flute) {
        const float fx = shaft.x + shaft.w * flute / 4.f;
        drawLine(c, {fx, top + 4.f}, {fx, bottom - 4.f}, 1.f, withAlpha(shade(stone, 0.5f), 120));
    }
    // Capital and base are 0.35 of the width tall and overhang by half that on each side; for
    // width 30 that is 10.5 px tall with 5.25 px of overhang.
    const float cap = width * 0.35f;
    fillRect(c, {shaft.x - cap * 0.5f, top - cap, width + cap, cap},
             vertical(shade(stone, 1.3f), shade(stone, 0.8f), {0.f, top - cap, 1.f, cap}));
    fillRect(c, {shaft.x - cap * 0.5f, bottom, width + cap, cap},
             vertical(shade(stone, 1.1f), shade(stone, 0.6f), {0.f, bottom, 1.f, cap}));
}

// A hanging cloth with a forked end and a round emblem.
void banner(Canvas& c, const Rect& r, Colour cloth, Colour trim) {
    // The fork's notch is half the banner's width deep, cut into the bottom edge at the centre.
    const float fork = r.w * 0.5f;
    fillPolygon(c,
                {{r.x, r.y},
                 {r.right(), r.y},
                 {r.right(), r.bottom()},
                 {r.x + r.w / 2.f, r.bottom() - fork},
                 {r.x, r.bottom()}},
                horizontal(shade(cloth, 1.2f), shade(cloth, 0.7f), r));
    fillRect(c, {r.x - 2.f, r.y - 2.f, r.w + 4.f, 3.f}, shade(trim, 0.6f));
    const float e = r.w * 0.55f;
    const Rect emblem{r.x + (r.w - e) / 2.f, r.y + r.h * 0.25f, e, e};
    // The emblem's disc is 0.55 of the width, a quarter of the way down, with a five-point star in
    // darker cloth.
    fillEllipse(c, emblem, trim);
    fillPolygon(c, starPoints(emblem.centre(), e * 0.38f, e * 0.16f, 5), shade(cloth, 0.8f));
}

// Mortar lines over a stone face, each course offset by half a block.
void stoneCourses(Canvas& c, const Rect& r, float blockW, float blockH, Colour mortar,
                  unsigned seed) {
    int row = 0;
    // row counts courses, so every odd course is offset by half a block.
    for (float y = r.y; y < r.bottom(); y += blockH, ++row) {
        drawLine(c, {r.x, y}, {r.right(), y}, 1.f, mortar);
        const float offset = (row % 2) * blockW / 2.f;
        for (float x = r.x - offset; x < r.right(); x += blockW) {
            // A block that starts left of r because of the offset is clamped to r's edge, so no
            // joint falls outside r.
            const float bx = std::max(x, r.x);
            drawLine(c, {bx, y}, {bx, std::min(y + blockH, r.bottom())}, 1.f, mortar);
            // Each block gets a tint from a hash of its position; the overlay's alpha is 18 *
            // |tint - 0.5| * 2, so between 0 and 18, white above 0.5 and black below.
            const float tint = hash01(seed, static_cast<int>(x * 7 + y * 131));
            // The width is clamped to what is left of r, so the last block in a course does not
            // spill past r's right edge.
            fillRect(c, {bx + 1.f, y + 1.f, std::min(blockW, r.right() - bx) - 2.f, blockH - 2.f},
                     withAlpha(tint > 0.5f ? white : black,
                               static_cast<std::uint8_t>(18 * std::abs(tint - 0.5f) * 2.f)));
        }
    }
}

// A floor seen from above and in front: joints run toward a point above the view's centre.
void perspectiveFloor(Canvas& c, float top, Colour back, Colour front, float tile, Colour joint) {
    // The floor spans the whole canvas width and runs from top to the canvas bottom.
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    const Rect floor{0.f, top, w, h - top};
    fillRect(c, floor, vertical(back, front, floor));
    const float vanishX = w / 2.f;
    // Each joint runs from x on the bottom edge to a point 0.35 of the way from the centre toward
    // x on the top edge, so all joints lean toward a point above the centre. The loop starts at -w
    // and ends at 2w so that joints whose bottoms fall off the canvas still cross it.
    for (float x = -w; x <= 2.f * w; x += tile * 2.f) {
        drawLine(c, {vanishX + (x - vanishX) * 0.35f, top}, {x, h}, 1.f, joint);
    }
    // Cross joints at top + 1, 1.6, 2.56, 4.1 … with each gap 1.6 times the last, so rows look
    // tight near the back and widen toward the viewer.
    for (float d = 1.f; top + d < h; d *= 1.6f) {
        drawLine(c, {0.f, top + d}, {w, top + d}, 1.f, joint);
    }
}

// A half ring standing on its two springing points.
void arch(Canvas& c, float cx, float springY, float radius, float thickness, const Paint& paint) {
    // The outer edge goes from the left springing point over the top to the right; the inner edge
    // comes back from right to left, closing one band polygon.
    constexpr int segments = 24;
    constexpr float pi = 3.14159265f;
    std::vector<Point> band;
    for (int i = 0; i <= segments; ++i) {
        const float a = pi * i / segments;
        // Subtracting the sine puts the ring above springY in screen coordinates.
        band.push_back({cx - std::cos(a) * radius, springY - std::sin(a) * radius});
    }
    for (int i = segments; i >= 0; --i) {
        const float a = pi * i / segments;
        const float r = radius - thickness;
        band.push_back({cx - std::cos(a) * r, springY - std::sin(a) * r});
    }
    fillPolygon(c, band, paint);
}

// Chequered tiles in true perspective below top, four samples a pixel.
void checkerFloor(Canvas& c, float top, Colour light, Colour dark) {
    // The horizon is 36 px above top, so depth is at least 36.25 and never zero in the division
    // below.
    const float horizon = top - 36.f;
    const float cx = c.width() / 2.f;
    for (int y = static_cast<int>(top); y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            float lightShare = 0.f;
            // Four sub-samples on a 2 by 2 grid per pixel; each light one adds 0.25, so lightShare
            // is 0, 0.25, 0.5, 0.75 or 1.
            for (int sample = 0; sample < 4; ++sample) {
                const float depth = y + 0.25f + 0.5f * (sample / 2) - horizon;
                // Dividing by depth shrinks the tiles toward the horizon; v = 300 / depth gives
                // rows, for example about 8.3 at depth 36.25 and 1.5 at depth 200.
                const float u = (x + 0.25f + 0.5f * (sample % 2) - cx) * 1.7f / depth;
                const float v = 300.f / depth;
                const int cell = static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v));
                // In C++ an odd negative sum % 2 is -1, not 1, so it still fails the test and the
                // chequer keeps its parity left of the centre.
                lightShare += (cell % 2 == 0) ? 0.25f : 0.f;
            }
            // Runs from 0 at top toward 1 at the bottom, so the shade factor runs from 0.7 to
            // about 1.1 and the near tiles are brighter.
            const float fade = (y - top) / (c.height() - top);
            c.blend(x, y, shade(mix(dark, light, lightShare), 0.7f + 0.4f * fade));
        }
    }
}

// Thin slanted streaks over the whole canvas.
void rain(Canvas& c, int count, Colour colour, unsigned seed) {
    for (int i = 0; i < count; ++i) {
        // Three seeds give each streak an independent x, y and length between 6 and 16 px.
        const float x = hash01(seed, i) * c.width();
        const float y = hash01(seed + 1u, i) * c.height();
        const float len = 6.f + 10.f * hash01(seed + 2u, i);
        // Each streak slants left as it falls, by 0.3 of its length.
        drawLine(c, {x, y}, {x - len * 0.3f, y + len}, 0.8f, colour);
    }
}

// A band of haze fading in and out around y.
void mist(Canvas& c, float y, float height, Colour colour) {
    // Two half bands meet at y: the upper fades in from transparent and the lower fades back out,
    // so the haze is densest on y.
    const Rect upper{0.f, y - height / 2.f, static_cast<float>(c.width()), height / 2.f};
    const Rect lower{0.f, y, static_cast<float>(c.width()), height / 2.f};
    fillRect(c, upper, vertical(withAlpha(colour, 0), colour, upper));
    fillRect(c, lower, vertical(colour, withAlpha(colour, 0), lower));
}

void cloudBank(Canvas& c, float y, float height, int puffs, Colour colour, unsigned seed) {
    for (int i = 0; i < puffs; ++i) {
        // Puff x is spread over the whole canvas width; widths are 1.5 to 4 times height and
        // heights 0.4 to 1 times height.
        const float x = hash01(seed, i) * c.width();
        const float w = height * (1.5f + 2.5f * hash01(seed + 1u, i));
        const float h = height * (0.4f + 0.6f * hash01(seed + 2u, i));
        // Each puff's centre is shifted up or down by up to 0.2 of height, so the bank does not
        // sit on one straight line.
        const Rect puff{x - w / 2.f, y - h / 2.f + height * 0.4f * (hash01(seed + 3u, i) - 0.5f), w,
                        h};
        fillEllipse(c, puff, vertical(shade(colour, 1.25f), shade(colour, 0.8f), puff));
    }
}

// ---- Ashgarth: the arena

const Colour sand{196, 156, 102, 255};
const Colour arenaStone{150, 112, 84, 255};

// Layer 0, the opaque backdrop: two gradients meet at y 150, so the sky runs dark purple to red,
// then red to orange toward the horizon.
void ashgarthSky(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    const Rect upper{0.f, 0.f, w, 150.f};
    const Rect lower{0.f, 150.f, w, c.height() - 150.f};
    fillRect(c, upper, vertical({46, 20, 48, 255}, {168, 62, 44, 255}, upper));
    fillRect(c, lower, vertical({168, 62, 44, 255}, {246, 160, 80, 255}, lower));
    glow(c, {620.f, 125.f}, 110.f, {255, 200, 120, 120});
    // The radial centre sits up and left of the disc's centre, so the sun is brightest on its
    // upper left.
    fillEllipse(c, {585.f, 90.f, 70.f, 70.f},
                Paint(Paint::Radial, {255, 246, 210, 255}, {255, 190, 110, 255}, {610.f, 115.f},
                      {655.f, 125.f}));
    cloudBank(c, 60.f, 26.f, 14, {90, 50, 60, 150}, 11u);
    cloudBank(c, 150.f, 18.f, 12, {120, 60, 56, 120}, 12u);
    // Sparks sprinkled over the top 200 px of the sky.
    sprinkle(c, {0.f, 0.f, w, 200.f}, 120, {255, 200, 150, 200}, 1.2f, 13u);
}

void ashgarthVolcanoes(Canvas& c, float) {
    const float h = static_cast<float>(c.height());
    // A ridge between y 145 and 200 filled to the canvas bottom, so nothing behind it shows below
    // the hills.
    fillBelow(c, ridge(c.width(), 200.f, 55.f, 90.f, 21u), h,
              vertical({92, 52, 70, 255}, {46, 28, 42, 255}, {0.f, 140.f, 1.f, 100.f}));
    // The smoking volcano behind the arena.
    fillPolygon(c, {{300.f, 215.f}, {420.f, 98.f}, {456.f, 98.f}, {590.f, 215.f}},
                vertical({78, 42, 58, 255}, {52, 30, 44, 255}, {0.f, 98.f, 1.f, 117.f}));
    glow(c, {438.f, 100.f}, 30.f, {255, 120, 40, 200});
    drawLine(c, {432.f, 100.f}, {400.f, 160.f}, 3.f, Colour{255, 120, 40, 230});
    drawLine(c, {400.f, 160.f}, {382.f, 210.f}, 2.f, Colour{230, 80, 30, 200});
    // Smoke puffs grow by 6 px each, rise 12 px and drift 12 px right, fading from alpha 150 to 42
    // at the seventh.
    for (int i = 0; i < 7; ++i) {
        const float r = 14.f + 6.f * i;
        fillEllipse(c, {438.f - r + 12.f * i, 80.f - 12.f * i - r * 0.6f, r * 2.f, r * 1.2f},
                    Colour{70, 56, 64, static_cast<std::uint8_t>(150 - 18 * i)});
    }
    mist(c, 205.f, 50.f, {250, 170, 110, 90});
}

void ashgarthFarWall(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    const Rect wall{0.f, 120.f, w, c.height() - 120.f};
    fillRect(c, wall, vertical(shade(arenaStone, 0.95f), shade(arenaStone, 0.6f), wall));
    // The gallery: dark arches all along the arena's rim.
    for (float x = 10.f; x < w; x += 46.f) {
        const Rect opening{x + 8.f, 140.f, 28.f, 36.f};
        fillRect(c, {opening.x, opening.y + 10.f, opening.w, opening.h - 10.f},
                 Colour{40, 24, 24, 255});
        fillEllipse(c, {opening.x, opening.y, opening.w, 22.f}, Colour{40, 24, 24, 255});
    }
    // The rim is drawn over the wall gradient's first rows, between y 116 and 124.
    fillRect(c, {0.f, 116.f, w, 8.f},
             vertical(shade(arenaStone, 1.3f), shade(arenaStone, 0.8f), {0.f, 116.f, 1.f, 8.f}));
    stoneCourses(c, {0.f, 180.f, w, 101.f}, 40.f, 14.f, withAlpha(shade(arenaStone, 0.45f), 160),
                 31u);
    for (float x = 60.f; x < w; x += 180.f) {
        banner(c, {x, 124.f, 22.f, 62.f}, {150, 30, 30, 255}, {230, 190, 90, 255});
    }
}

void ashgarthStands(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    // Tiers rising from the barrier toward the gallery.
    for (int tier = 0; tier < 7; ++tier) {
        const float y = 164.f + tier * 9.f;
        const Rect step{0.f, y, w, 9.f};
        fillRect(c, step,
                 vertical(shade(arenaStone, 0.7f + 0.05f * tier),
                          shade(arenaStone, 0.45f + 0.05f * tier), step));
        drawLine(c, {0.f, y}, {w, y}, 1.f, withAlpha(shade(arenaStone, 1.3f), 200));
    }
    // Below the tiers the layer is solid, so any part of the canvas below y 227 covers the farther
    // layers.
    fillRect(c, {0.f, 227.f, w, c.height() - 227.f}, shade(arenaStone, 0.5f));
    // Stair pillars every 260 px starting at 130, over the full height of the tiers.
    for (float x = 130.f; x < w; x += 260.f) {
        fillRect(
            c, {x - 7.f, 164.f, 14.f, 66.f},
            vertical(shade(arenaStone, 0.9f), shade(arenaStone, 0.6f), {0.f, 164.f, 1.f, 66.f}));
    }
}

// One spectator: body, head and, when cheering, raised arms.
void spectator(Canvas& c, Point feet, float size, Colour shirt, Colour skin, bool cheering,
               float lift) {
    const float headR = size * 0.22f;
    // lift raises the neck, and so the body and head with it, which makes the figure bob between
    // cells.
    const Point neck{feet.x, feet.y - size * 0.62f - lift};
    // Arms are drawn before the body so the body hides their shoulder ends.
    if (cheering) {
        const float reach = size * 0.5f;
        drawLine(c, {neck.x - size * 0.2f, neck.y + 3.f}, {neck.x - size * 0.34f, neck.y - reach},
                 size * 0.1f, skin);
        drawLine(c, {neck.x + size * 0.2f, neck.y + 3.f},
                 {neck.x + size * 0.3f + lift * 0.3f, neck.y - reach}, size * 0.1f, skin);
    }
    const Rect body{feet.x - size * 0.26f, neck.y, size * 0.52f, size * 0.7f};
    fillRoundRect(c, body, size * 0.14f, lit(shirt, body, 0.3f));
    const Rect head{neck.x - headR, neck.y - headR * 2.f + 1.f, headR * 2.f, headR * 2.f};
    fillEllipse(c, head, lit(skin, head, 0.3f));
    // An open mouth only on cheering figures.
    if (cheering) {
        fillEllipse(c, {neck.x - headR * 0.3f, head.y + headR * 1.1f, headR * 0.6f, headR * 0.5f},
                    Colour{60, 20, 20, 255});
    }
}

// Four rows of spectators; step moves everyone a little, so the three cells animate.
void drawCrowdCell(Canvas& c, bool cheering, int step) {
    const Colour shirts[] = {{170, 40, 40, 255}, {60, 90, 160, 255},  {200, 170, 60, 255},
                             {70, 130, 70, 255}, {140, 80, 150, 255}, {210, 120, 50, 255},
                             {90, 80, 70, 255}};
    const Colour skins[] = {
        {236, 190, 150, 255}, {190, 130, 90, 255}, {130, 86, 60, 255}, {250, 210, 175, 255}};
    // Later rows are bigger and lower, so they are nearer and are drawn over the rows behind them.
    for (int row = 0; row < 4; ++row) {
        const float size = 24.f + 3.f * row;
        const float baseline = 14.f + 14.f * row;
        const float spacing = 16.f + 1.5f * row;
        // Runs one spacing past the canvas width so the last figure overlaps the right edge
        // instead of leaving a gap.
        for (int i = 0; static_cast<float>(i) * spacing < c.width() + spacing; ++i) {
            // One seed per row, so each row has its own jitter, colours and phases, but the same
            // ones in every cell.
            const unsigned seed = 97u * static_cast<unsigned>(row + 1);
            const float x =
                i * spacing + (row % 2) * spacing * 0.5f + 4.f * (hash01(seed, i) - 0.5f);
            const float phase = hash01(seed + 5u, i) * 3.f;
            // 2.094 is about a third of a full turn, so steps 0, 1 and 2 sit a third of a cycle
            // apart and a step of 3 would repeat step 0, letting three cells loop; phase shifts
            // each figure's place in that cycle.
            const float wave = std::sin((phase + step) * 2.094f);
            const float lift = cheering ? 3.f + 3.f * wave : 0.8f * wave;
            // hash01 can return exactly 1, which gives index 7; the % 7 wraps it to 0 and keeps
            // the index in range.
            const Colour shirt = shirts[static_cast<int>(hash01(seed + 1u, i) * 7.f) % 7];
            const Colour skin = skins[static_cast<int>(hash01(seed + 2u, i) * 4.f) % 4];
            spectator(c, {x, baseline + size * 0.7f}, size, shirt, skin,
                      cheering && hash01(seed + 3u, i) > 0.15f, lift);
        }
    }
    if (cheering) {
        // Flags waved over the crowd, swinging from cell to cell.
        for (float x = 70.f; x < c.width(); x += 210.f) {
            // Adding x gives each flag its own phase, and the same step rate keeps the swing
            // looping with the crowd.
            const float swing = 6.f * std::sin(step * 2.094f + x);
            drawLine(c, {x, 40.f}, {x + swing, 4.f}, 1.5f, Colour{90, 60, 40, 255});
            fillPolygon(
                c, {{x + swing, 4.f}, {x + swing + 26.f, 8.f + swing * 0.5f}, {x + swing, 18.f}},
                Colour{230, 200, 60, 255});
        }
    }
}

void ashgarthBarrier(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    // The wall runs from y 206 down to the bottom of the canvas.
    const Rect wall{0.f, 206.f, w, c.height() - 206.f};
    fillRect(c, wall, vertical(shade(arenaStone, 0.85f), shade(arenaStone, 0.45f), wall));
    stoneCourses(c, {0.f, 212.f, w, 40.f}, 34.f, 13.f, withAlpha(shade(arenaStone, 0.4f), 170),
                 41u);
    // The coping from y 200 to 208 is drawn after the courses so its edge stays clean.
    fillRect(c, {0.f, 200.f, w, 8.f},
             vertical(shade(arenaStone, 1.35f), shade(arenaStone, 0.8f), {0.f, 200.f, 1.f, 8.f}));
    // Shields every 190 px from 95; each torch stands 95 px to the right, halfway to the next
    // shield.
    for (float x = 95.f; x < w; x += 190.f) {
        const Rect shield{x - 10.f, 206.f, 20.f, 18.f};
        fillRoundRect(c, shield, 8.f, lit({120, 40, 36, 255}, shield));
        fillPolygon(c, starPoints(shield.centre(), 6.f, 2.5f, 4), Colour{230, 190, 90, 255});
        drawLine(c, {x + 95.f, 200.f}, {x + 95.f, 180.f}, 3.f, Colour{70, 50, 40, 255});
        flame(c, {x + 95.f, 181.f}, 16.f);
    }
}

void ashgarthSand(Canvas& c, float ground) {
    const float w = static_cast<float>(c.width());
    // The sand starts 28 px above the fighters' line; with ground at 250 it starts at y 222.
    const float top = ground - 28.f;
    const Rect floor{0.f, top, w, c.height() - top};
    fillRect(c, floor, vertical(shade(sand, 0.62f), shade(sand, 1.08f), floor));
    mist(c, top + 2.f, 8.f, withAlpha(shade(sand, 0.4f), 150));
    sprinkle(c, floor, 500, withAlpha(shade(sand, 0.7f), 200), 1.2f, 51u);
    sprinkle(c, floor, 300, withAlpha(shade(sand, 1.3f), 200), 1.f, 52u);
    // Old scuffs of the fights before.
    for (int i = 0; i < 10; ++i) {
        // Ten scuffs at fixed seeds, scattered across the width and in the 40 px band that starts
        // 8 px below the sand's top.
        const float x = hash01(53u, i) * w;
        const float y = top + 8.f + hash01(54u, i) * 40.f;
        fillEllipse(c, {x, y, 30.f + 30.f * hash01(55u, i), 4.f},
                    withAlpha(shade(sand, 0.75f), 140));
    }
    // Weapon racks at the far ends, seen when the fight drifts there.
    for (const float x : {150.f, 887.f}) {
        fillRect(c, {x - 26.f, top - 40.f, 52.f, 5.f}, Colour{90, 60, 40, 255});
        for (int k = 0; k < 4; ++k) {
            drawLine(c, {x - 20.f + 13.f * k, top - 48.f}, {x - 18.f + 13.f * k, top + 6.f}, 2.f,
                     Colour{170, 170, 180, 255});
        }
    }
}

// ---- Kessa_Altar: the moonlit temple

const Colour templeStone{128, 124, 150, 255};

void kessaSky(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    const Rect sky{0.f, 0.f, w, static_cast<float>(c.height())};
    // The gradient's rectangle is 260 px tall whatever the canvas height, so the sky's colours sit
    // at the same heights in every layer size.
    fillRect(c, sky, vertical({10, 12, 38, 255}, {76, 52, 104, 255}, {0.f, 0.f, 1.f, 260.f}));
    sprinkle(c, {0.f, 0.f, w, 220.f}, 260, {230, 230, 255, 255}, 1.1f, 61u);
    // Hills between y 202 and 262 filled to the bottom, so this layer is opaque below them.
    fillBelow(c, ridge(c.width(), 262.f, 60.f, 120.f, 62u), c.height(),
              vertical({40, 34, 70, 255}, {22, 20, 44, 255}, {0.f, 200.f, 1.f, 100.f}));
}

void kessaMoon(Canvas& c, float) {
    const Point moon{770.f, 70.f};
    // Faint halo first, then the disc, with its radial centre up and left of the moon's centre so
    // the highlight falls upper left.
    glow(c, moon, 120.f, {200, 210, 255, 70});
    fillEllipse(c, {moon.x - 42.f, moon.y - 42.f, 84.f, 84.f},
                Paint(Paint::Radial, {255, 255, 240, 255}, {200, 205, 225, 255},
                      {moon.x - 12.f, moon.y - 12.f}, {moon.x + 42.f, moon.y}));
    // Five craters at fixed seeds, each squashed to 0.8 of its width.
    for (int i = 0; i < 5; ++i) {
        const float r = 4.f + 4.f * hash01(63u, i);
        fillEllipse(c,
                    {moon.x - 30.f + 50.f * hash01(64u, i), moon.y - 25.f + 45.f * hash01(65u, i),
                     r * 2.f, r * 1.6f},
                    Colour{170, 170, 190, 120});
    }
    cloudBank(c, 150.f, 20.f, 12, {110, 100, 150, 110}, 66u);
}

void kessaTemple(Canvas& c, float) {
    const float cx = c.width() / 2.f;
    // A stepped pyramid, each tier a little darker toward its foot.
    for (int tier = 0; tier < 5; ++tier) {
        // Five tiers, 30 px tall, stacked from y 286 upward: tier 0 spans 256–286 and is 464 px
        // wide, tier 4 spans 136–166 and is 176 px wide.
        const float half = 232.f - 36.f * tier;
        const float y = 286.f - 30.f * (tier + 1);
        const Rect r{cx - half, y, half * 2.f, 30.f};
        fillRect(c, r,
                 vertical(shade(templeStone, 0.9f + 0.06f * tier), shade(templeStone, 0.55f), r));
        // Each tier gets its own seed so the block tints do not repeat tier to tier.
        stoneCourses(c, r, 36.f, 15.f, withAlpha(shade(templeStone, 0.4f), 150),
                     71u + static_cast<unsigned>(tier));
    }
    // Stairs up the middle.
    fillPolygon(
        c, {{cx - 60.f, 286.f}, {cx - 30.f, 136.f}, {cx + 30.f, 136.f}, {cx + 60.f, 286.f}},
        vertical(shade(templeStone, 1.1f), shade(templeStone, 0.7f), {0.f, 136.f, 1.f, 150.f}));
    for (float y = 142.f; y < 286.f; y += 7.f) {
        // Half-width of each step, matching the stair polygon's edges: 30 at y 136, 60 at y 286.
        const float half = 30.f + 30.f * (y - 136.f) / 150.f;
        drawLine(c, {cx - half, y}, {cx + half, y}, 1.f, withAlpha(shade(templeStone, 0.4f), 180));
    }
    // The shrine on top with its altar fire.
    column(c, cx - 44.f, 86.f, 134.f, 12.f, templeStone);
    column(c, cx + 44.f, 86.f, 134.f, 12.f, templeStone);
    fillPolygon(c, {{cx - 64.f, 82.f}, {cx, 54.f}, {cx + 64.f, 82.f}},
                lit(templeStone, {cx - 64.f, 54.f, 128.f, 28.f}));
    fillRect(c, {cx - 22.f, 118.f, 44.f, 18.f},
             lit(shade(templeStone, 0.8f), {cx - 22.f, 118.f, 44.f, 18.f}));
    glow(c, {cx, 108.f}, 60.f, {120, 220, 255, 90});
    flame(c, {cx, 119.f}, 26.f);
    // Obelisks on either side.
    for (const float x : {cx - 360.f, cx + 360.f}) {
        // A tapering obelisk from y 290 to a tip at 116, shaded from the left by a gradient as
        // wide as its base.
        fillPolygon(c,
                    {{x - 16.f, 290.f},
                     {x - 10.f, 130.f},
                     {x, 116.f},
                     {x + 10.f, 130.f},
                     {x + 16.f, 290.f}},
                    horizontal(shade(templeStone, 1.2f), shade(templeStone, 0.5f),
                               {x - 16.f, 0.f, 32.f, 1.f}));
        // Five lit marks down each obelisk, 26 px apart from y 150.
        for (int k = 0; k < 5; ++k) {
            fillEllipse(c, {x - 3.f, 150.f + 26.f * k, 6.f, 6.f}, Colour{120, 230, 255, 220});
        }
    }
}

void kessaPlaza(Canvas& c, float ground) {
    // The plaza starts 36 px above the fighters' line.
    const float top = ground - 36.f;
    perspectiveFloor(c, top, shade(templeStone, 0.45f), shade(templeStone, 0.95f), 40.f,
                     withAlpha(shade(templeStone, 0.3f), 200));
    mist(c, top + 3.f, 10.f, {20, 18, 40, 160});
    // A ring of runes glowing round the fighters.
    const Rect ring{c.width() / 2.f - 300.f, ground - 16.f, 600.f, 34.f};
    strokeEllipse(c, ring, 2.f, Colour{110, 220, 255, 200});
    strokeEllipse(c, ring.inset(6.f), 1.f, Colour{110, 220, 255, 130});
    // Two braziers 150 px either side of the centre, standing just below the plaza's back edge.
    for (const float x : {c.width() / 2.f - 150.f, c.width() / 2.f + 150.f}) {
        brazier(c, {x, top + 2.f}, 26.f, {110, 96, 80, 255});
    }
    // Broken columns at the far ends of the plaza.
    column(c, 140.f, top - 120.f, top + 10.f, 28.f, templeStone);
    column(c, c.width() - 140.f, top - 80.f, top + 10.f, 28.f, templeStone);
}

// ---- Vel_Drog: the dragon's cavern

const Colour cavernRock{84, 56, 50, 255};
const Colour lava{255, 120, 30, 255};

void velDrogCavern(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // Layer 0 of this stage: the whole canvas is filled first, so it is opaque.
    fillRect(c, {0.f, 0.f, w, h},
             vertical({24, 14, 16, 255}, {130, 46, 24, 255}, {0.f, 0.f, 1.f, h}));
    // The far cave wall, a ridge between y 110 and 200, filled to the bottom.
    fillBelow(
        c, ridge(c.width(), 200.f, 90.f, 70.f, 81u), h,
        vertical(shade(cavernRock, 0.8f), shade(cavernRock, 0.35f), {0.f, 110.f, 1.f, 160.f}));
    // Lava falls pouring down the far walls.
    for (const float x : {w / 2.f - 150.f, w / 2.f + 150.f}) {
        const Rect fall{x - 9.f, 30.f, 18.f, h - 30.f};
        glow(c, {x, 150.f}, 70.f, {255, 110, 30, 90});
        fillRect(c, fall, horizontal({255, 90, 20, 255}, {255, 200, 80, 255}, fall));
    }
    // The skull of the old dragon, half sunk in the back wall.
    const float cx = w / 2.f;
    const Colour bone{172, 150, 118, 255};
    // The two horns are one five-point polygon mirrored by side.
    for (const float side : {-1.f, 1.f}) {
        fillPolygon(c,
                    {{cx + side * 34.f, 74.f},
                     {cx + side * 70.f, 58.f},
                     {cx + side * 104.f, 66.f},
                     {cx + side * 72.f, 70.f},
                     {cx + side * 44.f, 92.f}},
                    lit(shade(bone, 0.9f), {cx - 86.f, 22.f, 172.f, 68.f}));
    }
    const Rect skull{cx - 52.f, 62.f, 104.f, 72.f};
    fillEllipse(c, skull, lit(bone, skull));
    const Rect snout{cx - 36.f, 110.f, 72.f, 44.f};
    fillRoundRect(c, snout, 14.f, lit(shade(bone, 0.92f), snout));
    // Sockets, brows and nostrils are mirrored in the same way.
    for (const float side : {-1.f, 1.f}) {
        const Rect eye{cx + side * 24.f - 12.f, 86.f, 24.f, 17.f};
        fillEllipse(c, eye, Colour{30, 10, 10, 255});
        glow(c, eye.centre(), 11.f, {255, 80, 20, 230});
        // A heavy brow over each socket.
        drawLine(c, {cx + side * 6.f, 80.f}, {cx + side * 40.f, 76.f}, 5.f, shade(bone, 0.6f));
        fillEllipse(c, {cx + side * 10.f - 3.f, 136.f, 6.f, 4.f}, Colour{40, 20, 16, 255});
    }
    // Six fangs 10 px apart, from 25 px left of the centre to 25 px right of it.
    for (int k = 0; k < 6; ++k) {
        const float x = cx - 25.f + 10.f * k;
        fillPolygon(c, {{x - 3.f, 152.f}, {x + 3.f, 152.f}, {x, 163.f}}, shade(bone, 1.1f));
    }
    // Rock closing in round the skull, so it reads as part of the wall.
    fillBelow(c, ridge(c.width(), 192.f, 22.f, 40.f, 84u), h,
              vertical(shade(cavernRock, 0.7f), shade(cavernRock, 0.4f), {0.f, 140.f, 1.f, 80.f}));
    // Stalactites hanging from the roof.
    for (int i = 0; i < 40; ++i) {
        const float x = hash01(82u, i) * w;
        const float len = 20.f + 60.f * hash01(83u, i);
        fillPolygon(
            c, {{x - 10.f, 0.f}, {x + 10.f, 0.f}, {x + 1.f, len}},
            vertical(shade(cavernRock, 0.6f), shade(cavernRock, 0.3f), {0.f, 0.f, 1.f, len}));
    }
}

void velDrogLedge(Canvas& c, float ground) {
    const float h = static_cast<float>(c.height());
    const float top = ground - 28.f;
    const std::vector<float> edge = ridge(c.width(), top + 3.f, 6.f, 40.f, 91u);
    fillBelow(c, edge, h,
              vertical(shade(cavernRock, 0.9f), shade(cavernRock, 0.6f), {0.f, top, 1.f, h - top}));
    // The lip of the ledge catches the lava light.

    for (int x = 0; x < c.width(); ++x) {
        fillRect(c, {static_cast<float>(x), edge[x], 1.f, 2.f}, Colour{255, 150, 80, 150});
    }
    sprinkle(c, {0.f, top + 4.f, static_cast<float>(c.width()), h - top}, 400,
             withAlpha(shade(cavernRock, 0.5f), 220), 1.5f, 92u);
    // Cracks with lava showing through.
    for (int i = 0; i < 14; ++i) {
        // Each crack starts at a random point on the ledge and takes four short steps; step k of
        // crack i reads hash index i * 4 + k, so no two steps share a hash.
        Point p{hash01(93u, i) * c.width(), top + 8.f + hash01(94u, i) * (h - top - 10.f)};
        for (int k = 0; k < 4; ++k) {
            // The -0.3 bias makes each step drift right: x moves between -4.2 and 9.8 px, y
            // between -3 and 3 px.
            const Point q{p.x + 14.f * (hash01(95u, i * 4 + k) - 0.3f),
                          p.y + 6.f * (hash01(96u, i * 4 + k) - 0.5f)};
            drawLine(c, p, q, 1.6f, lava);
            p = q;
        }
        // p is the crack's last point here, so the glow marks its end.
        glow(c, p, 8.f, {255, 140, 40, 120});
    }
    // Heat over the ledge and embers drifting up.
    mist(c, top - 12.f, 36.f, {255, 110, 40, 70});
    sprinkle(c, {0.f, 20.f, static_cast<float>(c.width()), top}, 90, {255, 170, 60, 230}, 1.3f,
             97u);
    // Dark rock teeth close to the eye, at the top of the view.
    for (int i = 0; i < 16; ++i) {
        // Sixteen dark points hanging from the top edge, 8 to 34 px long.
        const float x = hash01(98u, i) * c.width();
        const float len = 10.f + 26.f * hash01(99u, i);
        fillPolygon(c, {{x - 14.f, 0.f}, {x + 14.f, 0.f}, {x, 8.f + len}}, Colour{30, 18, 18, 255});
    }
}

// ---- Ostra_Hall: the great hall

const Colour hallStone{150, 138, 120, 255};

void ostraBackWall(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    const Rect wall{0.f, 0.f, w, static_cast<float>(c.height())};
    // Layer 0 of this stage: a full-canvas wall, darker at the top.
    fillRect(c, wall, vertical(shade(hallStone, 0.45f), shade(hallStone, 0.75f), wall));
    stoneCourses(c, wall, 44.f, 18.f, withAlpha(shade(hallStone, 0.3f), 150), 101u);
    // Three tall windows of coloured glass.
    const Colour panes[] = {
        {200, 40, 50, 255}, {40, 90, 200, 255}, {230, 190, 60, 255}, {50, 160, 90, 255}};
    // Three windows at the centre and 190 px either side.
    for (int k = -1; k <= 1; ++k) {
        const Rect window{w / 2.f + 190.f * k - 34.f, 40.f, 68.f, 150.f};
        const Rect frame{window.x - 6.f, window.y, window.w + 12.f, window.h + 6.f};
        fillRect(c, frame, shade(hallStone, 0.35f));
        // A circle the frame's width on top of the frame makes the rounded window head; the rose
        // disc inside fills the same space inside the frame.
        fillEllipse(c, {frame.x, frame.y - frame.w / 2.f, frame.w, frame.w},
                    shade(hallStone, 0.35f));
        const Rect rose{window.x, window.y - window.w / 2.f, window.w, window.w};
        fillEllipse(c, rose,
                    Paint(Paint::Radial, {255, 236, 170, 255}, {60, 70, 170, 255}, rose.centre(),
                          rose.at(1.f, 0.5f)));
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 4; ++col) {
                // k + 1 runs from 0 to 2, so the sum is never negative and the modulo always gives
                // a valid pane; adding k shifts the colours between windows.
                const Colour pane = panes[(row + col + k + 1) % 4];
                // Four columns at a 17 px pitch fill the 68 px window; ten rows at a 15 px pitch
                // fill its 150 px height.
                fillRect(c, {window.x + col * 17.f + 1.f, window.y + row * 15.f + 1.f, 15.f, 13.f},
                         shade(pane, 0.9f + 0.3f * hash01(102u, row * 4 + col)));
            }
        }
        glow(c, window.centre(), 90.f, {255, 230, 180, 50});
    }
}

void ostraColonnade(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    // Columns every 170 px from x 62; shafts run from 96 to 226.
    for (float x = 62.f; x < w; x += 170.f) {
        column(c, x, 96.f, 226.f, 30.f, shade(hallStone, 0.8f));
    }
    // Arches spring from capital to capital.
    for (float x = 62.f; x < w; x += 170.f) {
        // Each arch is centred halfway between two columns with radius 85, so it springs from one
        // column's centre to the next. springY 86 sits on the capital tops: a 30 px column has a
        // capital 10.5 px tall, so its top is at 85.5.
        arch(c, x + 85.f, 86.f, 85.f, 12.f,
             vertical(shade(hallStone, 0.9f), shade(hallStone, 0.6f), {0.f, 0.f, 1.f, 86.f}));
    }
    fillRect(c, {0.f, 0.f, w, 8.f}, shade(hallStone, 0.6f));
}

void ostraBanners(Canvas& c, float) {
    const float w = static_cast<float>(c.width());
    // Banners every 340 px from 147, and chandeliers between them, offset by 170.
    for (float x = 147.f; x < w; x += 340.f) {
        banner(c, {x - 20.f, 20.f, 40.f, 120.f}, {130, 24, 40, 255}, {230, 200, 110, 255});
    }
    for (float x = 317.f; x < w; x += 340.f) {
        // A chandelier on its chain, candles alight.
        drawLine(c, {x, 0.f}, {x, 60.f}, 1.5f, Colour{60, 50, 40, 255});
        fillEllipse(c, {x - 40.f, 58.f, 80.f, 12.f}, Colour{90, 70, 40, 255});
        // Seven candles 11 px apart, centred on the chain.
        for (int k = -3; k <= 3; ++k) {
            fillRect(c, {x + k * 11.f - 1.5f, 52.f, 3.f, 8.f}, Colour{240, 230, 200, 255});
            flame(c, {x + k * 11.f, 52.f}, 7.f);
        }
    }
}

void ostraLightShafts(Canvas& c, float) {
    const float cx = c.width() / 2.f;
    for (int k = -1; k <= 1; ++k) {
        // Each shaft starts under a window of the back wall, at the same x, leans right as it
        // falls and fades to transparent at y 250.
        const float x = cx + 190.f * k;
        fillPolygon(
            c, {{x - 30.f, 60.f}, {x + 30.f, 60.f}, {x + 110.f, 250.f}, {x + 10.f, 250.f}},
            vertical(Colour{255, 240, 200, 70}, Colour{255, 240, 200, 0}, {0.f, 60.f, 1.f, 190.f}));
    }
    // Near columns 200 px in from each edge, 46 px thick.
    for (const float x : {200.f, c.width() - 200.f}) {
        column(c, x, 14.f, 236.f, 46.f, hallStone);
    }
}

void ostraFloor(Canvas& c, float ground) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // The floor starts 34 px above the fighters' line.
    const float top = ground - 34.f;
    checkerFloor(c, top, {220, 212, 196, 255}, {60, 50, 54, 255});
    // A runner carpet up the middle and a sheen from the windows.
    fillPolygon(
        c,
        {{w / 2.f - 60.f, top}, {w / 2.f + 60.f, top}, {w / 2.f + 120.f, h}, {w / 2.f - 120.f, h}},
        vertical({120, 20, 30, 255}, {170, 30, 40, 255}, {0.f, top, 1.f, h - top}));
    mist(c, top + 10.f, 20.f, {255, 240, 210, 50});
    // A 5 px sill at the back edge of the floor, where it meets the wall.
    fillRect(c, {0.f, top - 4.f, w, 5.f},
             vertical(shade(hallStone, 0.9f), shade(hallStone, 0.5f), {0.f, top - 4.f, 1.f, 5.f}));
}

// ---- Tharns_Keep: the keep in the storm

const Colour keepStone{112, 112, 120, 255};

void tharnsSky(Canvas& c, float) {
    const Rect sky{0.f, 0.f, static_cast<float>(c.width()), static_cast<float>(c.height())};
    // The gradient is fixed at 230 px tall, so its colours keep the same height whatever the
    // canvas size.
    fillRect(c, sky, vertical({26, 28, 48, 255}, {120, 86, 96, 255}, {0.f, 0.f, 1.f, 230.f}));
}

void tharnsMountains(Canvas& c, float) {
    // Peaks between y 80 and 190, kept as a list so the snow pass can read them.
    const std::vector<float> peaks = ridge(c.width(), 190.f, 110.f, 80.f, 111u);
    fillBelow(c, peaks, c.height(),
              vertical({96, 100, 126, 255}, {50, 52, 70, 255}, {0.f, 100.f, 1.f, 150.f}));
    // Snow on the peaks that rise above the snow line.
    constexpr float snowLine = 115.f;
    for (int x = 0; x < c.width(); ++x) {
        // Only columns whose top is above y 115 get snow; the cap is at most 8 px deep and never
        // reaches below the snow line.
        if (peaks[x] < snowLine) {
            const Rect cap{static_cast<float>(x), peaks[x], 1.f,
                           std::min(8.f, snowLine - peaks[x])};
            fillRect(c, cap, Colour{230, 232, 245, 230});
        }
    }
}

void tharnsClouds(Canvas& c, float) {
    cloudBank(c, 40.f, 40.f, 18, {70, 70, 90, 200}, 112u);
    cloudBank(c, 110.f, 30.f, 14, {100, 90, 110, 150}, 113u);
    // A bolt of lightning in the distance.
    const std::vector<Point> bolt = {{480.f, 40.f}, {466.f, 80.f}, {478.f, 84.f}, {456.f, 140.f}};
    // Draws the bolt as segments joining consecutive points.
    for (std::size_t i = 1; i < bolt.size(); ++i) {
        drawLine(c, bolt[i - 1], bolt[i], 2.f, Colour{240, 240, 255, 240});
    }
    glow(c, {468.f, 90.f}, 50.f, {200, 200, 255, 60});
}

void tharnsDistantKeep(Canvas& c, float) {
    const float x = 740.f;
    // Low hills between y 210 and 230, in the same colour as the keep so the two merge.
    fillBelow(c, ridge(c.width(), 230.f, 20.f, 60.f, 114u), c.height(), Colour{44, 40, 56, 255});
    fillRect(c, {x - 22.f, 110.f, 44.f, 120.f}, Colour{40, 36, 50, 255});
    fillRect(c, {x - 60.f, 160.f, 24.f, 70.f}, Colour{40, 36, 50, 255});
    // Four crenels on the tower top; four windows zigzag down the tower, alternating between two x
    // positions.
    for (int k = 0; k < 4; ++k) {
        fillRect(c, {x - 24.f + 13.f * k, 102.f, 8.f, 9.f}, Colour{40, 36, 50, 255});
        fillRect(c, {x - 12.f + 9.f * (k % 2), 130.f + 22.f * k, 4.f, 6.f},
                 Colour{255, 200, 90, 255});
    }
    drawLine(c, {x, 102.f}, {x, 82.f}, 1.f, Colour{40, 36, 50, 255});
    fillPolygon(c, {{x, 82.f}, {x + 16.f, 86.f}, {x, 91.f}}, Colour{150, 30, 30, 255});
    mist(c, 228.f, 40.f, {110, 100, 120, 120});
}

void tharnsCourtyardWall(Canvas& c, float ground) {
    const float w = static_cast<float>(c.width());
    const float wallTop = 172.f;
    // The wall runs from y 172 down to the fighters' ground line.
    const Rect wall{0.f, wallTop, w, ground - wallTop};
    fillRect(c, wall, vertical(shade(keepStone, 0.85f), shade(keepStone, 0.5f), wall));
    stoneCourses(c, wall, 38.f, 15.f, withAlpha(shade(keepStone, 0.35f), 170), 121u);
    // Merlons 24 px wide every 40 px along the top edge.
    for (float x = 0.f; x < w; x += 40.f) {
        const Rect merlon{x + 4.f, wallTop - 18.f, 24.f, 19.f};
        fillRect(c, merlon, vertical(shade(keepStone, 1.f), shade(keepStone, 0.7f), merlon));
    }
    // Arrow slits every 160 px from x 80.
    for (float x = 80.f; x < w; x += 160.f) {
        fillRoundRect(c, {x - 3.f, 196.f, 6.f, 22.f}, 3.f, Colour{26, 24, 30, 255});
    }
}

void tharnsGate(Canvas& c, float ground) {
    const float cx = c.width() / 2.f;
    // The gatehouse rises above the wall, its arch in the middle.
    const Rect house{cx - 66.f, 140.f, 132.f, ground - 140.f};
    fillRect(c, house, vertical(shade(keepStone, 0.95f), shade(keepStone, 0.55f), house));
    stoneCourses(c, house, 32.f, 14.f, withAlpha(shade(keepStone, 0.35f), 170), 122u);
    // The test keeps each merlon inside the house: across 132 px the merlons start at offsets 0,
    // 27, 54, 81 and 108, and the last ends at 131, so five fit.
    for (float x = house.x; x + 23.f <= house.right(); x += 27.f) {
        fillRect(c, {x + 3.f, house.y - 16.f, 20.f, 17.f}, shade(keepStone, 0.9f));
    }
    // The opening's rectangle starts 40 px down and an 80 px tall ellipse sits on top of it,
    // giving a round arch.
    const Rect opening{cx - 44.f, 180.f, 88.f, ground - 180.f};
    fillRect(c, {opening.x, opening.y + 40.f, opening.w, opening.h - 40.f},
             Colour{30, 22, 18, 255});
    fillEllipse(c, {opening.x, opening.y, opening.w, 80.f}, Colour{30, 22, 18, 255});
    // The portcullis, half raised.
    const Colour iron{70, 70, 76, 255};
    // Vertical bars every 16 px, each ending in a spike from 70 to 78 px below the arch top.
    for (float x = opening.x + 10.f; x < opening.right(); x += 16.f) {
        drawLine(c, {x, opening.y + 10.f}, {x, opening.y + 70.f}, 3.f, iron);
        fillPolygon(
            c, {{x - 3.f, opening.y + 70.f}, {x + 3.f, opening.y + 70.f}, {x, opening.y + 78.f}},
            iron);
    }
    // Three horizontal bars, at 22, 38 and 54 px below the arch top.
    for (float y = opening.y + 22.f; y < opening.y + 70.f; y += 16.f) {
        drawLine(c, {opening.x + 4.f, y}, {opening.right() - 4.f, y}, 3.f, iron);
    }
    for (const float side : {-1.f, 1.f}) {
        // Banners 175 px either side of the centre, outside the gatehouse.
        banner(c, {cx + side * 175.f - 20.f, 180.f, 40.f, 64.f}, {40, 70, 140, 255},
               {210, 210, 220, 255});
    }
}

void tharnsTorches(Canvas& c, float) {
    const float cx = c.width() / 2.f;
    // Two torches just outside the gatehouse and two further out, each on a bracket with its flame
    // at y 190.
    for (const float x : {cx - 300.f, cx - 92.f, cx + 92.f, cx + 300.f}) {
        drawLine(c, {x - 6.f, 206.f}, {x, 196.f}, 3.f, Colour{60, 40, 30, 255});
        fillRect(c, {x - 4.f, 188.f, 8.f, 10.f}, Colour{80, 56, 36, 255});
        flame(c, {x, 190.f}, 18.f);
    }
}

void tharnsFlagstones(Canvas& c, float ground) {
    // The flagstones start 24 px above the fighters' line.
    const float top = ground - 24.f;
    perspectiveFloor(c, top, shade(keepStone, 0.45f), shade(keepStone, 0.85f), 34.f,
                     withAlpha(shade(keepStone, 0.25f), 220));
    // Rain pools catching the torchlight.
    for (int i = 0; i < 9; ++i) {
        const float x = hash01(131u, i) * c.width();
        const float y = top + 6.f + hash01(132u, i) * 18.f;
        const Rect pool{x, y, 36.f + 30.f * hash01(133u, i), 5.f};
        fillEllipse(c, pool, vertical(Colour{160, 170, 200, 160}, Colour{80, 90, 120, 120}, pool));
    }
}

void tharnsRain(Canvas& c, float ground) {
    // Streaks over the whole canvas, then haze centred 20 px above the ground line.
    rain(c, 500, {190, 200, 230, 110}, 141u);
    mist(c, ground - 20.f, 30.f, {150, 150, 170, 80});
    // Chains hanging at the far corners of the courtyard.
    for (const float x : {80.f, c.width() - 80.f}) {
        for (float y = 0.f; y < 120.f; y += 7.f) {
            strokeEllipse(c, {x - 3.f, y, 6.f, 9.f}, 1.5f, Colour{60, 60, 66, 255});
        }
    }
}

// ---- the sheets

using PaintLayer = void (*)(Canvas&, float ground);

// layers is indexed by the stage row's layer index, so it needs at least as many entries as the
// row has layers.
struct StageScene {
    StageId stage;
    std::vector<PaintLayer> layers; // one per layer row; nullptr for the crowd strip
};

// Looked up by StageId as an index, so the entries must stay in the enum's order. Ashgarth's fifth
// entry is null because the crowd is painted separately, and Ostra uses the floor painter for two
// layers.
const StageScene scenes[] = {
    {StageAshgarth,
     {ashgarthSky, ashgarthVolcanoes, ashgarthFarWall, ashgarthStands, nullptr, ashgarthBarrier,
      ashgarthSand}},
    {StageKessaAltar, {kessaSky, kessaMoon, kessaTemple, kessaPlaza}},
    {StageVelDrog, {velDrogCavern, velDrogLedge}},
    {StageOstraHall,
     {ostraBackWall, ostraColonnade, ostraBanners, ostraLightShafts, ostraFloor, ostraFloor}},
    {StageTharnsKeep,
     {tharnsSky, tharnsMountains, tharnsClouds, tharnsDistantKeep, tharnsCourtyardWall, tharnsGate,
      tharnsTorches, tharnsFlagstones, tharnsRain}},
};

// The fighters' ground line in a layer's own pixels.
float groundInLayer(const StageRow& row, const LayerPlace& place, const sf::IntRect& rect) {
    // Converts from view units to the layer's pixels: for example, with floor at 100 the ground is
    // at 646; with a place at y 0, 768 units tall, over a 256 px rect this gives about 215.3.
    const float groundView = row.floor + standHeight;
    return (groundView - place.position.y) * rect.height / place.size.y;
}

bool paintedBefore(const StageRow& row, std::size_t layer) {
    for (std::size_t i = 0; i < layer; ++i) {
        // Two rows that cut the same rectangle share its pixels, so only the first one is painted.
        if (row.layers[i].rect == row.layers[layer].rect) {
            return true;
        }
    }
    return false;
}

void paintCrowd(Canvas& sheet) {
    // Both moods, each with crowdCells cells; each cell gets its own canvas the size of its
    // rectangle.
    for (const bool cheering : {false, true}) {
        for (int step = 0; step < crowdCells; ++step) {
            const sf::IntRect cell = crowdCellRect(cheering, step);
            Canvas picture(cell.width, cell.height);
            drawCrowdCell(picture, cheering, step);
            paste(sheet, picture, cell.left, cell.top);
        }
    }
}

void paintStage(Canvas& sheet, const StageScene& scene) {
    const StageRow& row = stageRow(scene.stage);
    // Rows without their own place keep the last place seen, starting with the row's first place.
    LayerPlace place = row.firstPlace;
    for (std::size_t i = 0; i < row.layers.size(); ++i) {
        const LayerRow& layer = row.layers[i];
        // The place is updated before the skip test, so rows that are skipped still pass their
        // place on to the rows after them.
        if (layer.place) {
            place = *layer.place;
        }
        if (!scene.layers[i] || paintedBefore(row, i)) {
            continue;
        }
        // Each layer is painted on its own canvas the size of its rectangle and then pasted, so it
        // covers only that rectangle on the sheet.
        Canvas picture(layer.rect.width, layer.rect.height);
        scene.layers[i](picture, groundInLayer(row, place, layer.rect));
        paste(sheet, picture, layer.rect.left, layer.rect.top);
    }
    if (scene.stage == StageAshgarth) {
        paintCrowd(sheet);
    }
}

// Wide and tall enough for every rectangle the stage cuts.
sf::Vector2i sheetSize(StageId stage) {
    // Starts at zero and grows to the farthest right and bottom edge of any rectangle, plus the
    // margin.
    sf::Vector2i size;
    std::vector<sf::IntRect> rects;
    for (const LayerRow& layer : stageRow(stage).layers) {
        rects.push_back(layer.rect);
    }
    if (stage == StageAshgarth) {
        // For the crowd, only the last cheering cell's rectangle is measured.
        rects.push_back(crowdCellRect(true, crowdCells - 1));
    }
    for (const sf::IntRect& r : rects) {
        size.x = std::max(size.x, r.left + r.width + sheetMargin);
        size.y = std::max(size.y, r.top + r.height + sheetMargin);
    }
    return size;
}

// Each stage sheet has one part, which paints the whole stage.
void drawAshgarth(Canvas& c) {
    paintStage(c, scenes[StageAshgarth]);
}
void drawKessaAltar(Canvas& c) {
    paintStage(c, scenes[StageKessaAltar]);
}
void drawVelDrog(Canvas& c) {
    paintStage(c, scenes[StageVelDrog]);
}
void drawOstraHall(Canvas& c) {
    paintStage(c, scenes[StageOstraHall]);
}
void drawTharnsKeep(Canvas& c) {
    paintStage(c, scenes[StageTharnsKeep]);
}

Sheet stageSheet(StageId stage, DrawPart draw) {
    const sf::Vector2i size = sheetSize(stage);
    // Stage sheets are loaded without a key colour: what no layer covers stays clear.
    return {stageRow(stage).sheetFile, size.x, size.y, transparent, {draw}};
}

// These registrations run at namespace scope, each measuring its sheet through sheetSize.
const SheetRegistration ashgarth{stageSheet(StageAshgarth, drawAshgarth)};
const SheetRegistration kessaAltar{stageSheet(StageKessaAltar, drawKessaAltar)};
const SheetRegistration velDrog{stageSheet(StageVelDrog, drawVelDrog)};
const SheetRegistration ostraHall{stageSheet(StageOstraHall, drawOstraHall)};
const SheetRegistration tharnsKeep{stageSheet(StageTharnsKeep, drawTharnsKeep)};

} // namespace
