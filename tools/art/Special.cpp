// The special attacks' projectiles and impacts: a bolt of force (Tavo Renn and Vantrix),
// a spinning water blade (Mirel Vasque) and a rolling rock wave (Dorsan Pell).
#include "tools/art/Draw.hpp"
#include "tools/art/Sheets.hpp"

#include <cmath>

namespace {

// Each strip places one animation's cells on the sheet; the impact painters pass their strip's
// cell count to stripPhase to turn the cell index into a phase.
const CellStrip boltFlight{3, 57, 68, 11, 69, 0, 2};
const CellStrip boltImpact{142, 12, 65, 87, 67, 0, 6};
const CellStrip bladeFlight{2, 454, 41, 35, 0, 0, 1};
const CellStrip bladeImpact{47, 400, 43, 129, 45, 0, 4};
const CellStrip rockFlight{3, 618, 64, 19, 66, 0, 2};
const CellStrip rockImpact{135, 584, 48, 86, 50, 0, 4};

// Shared by each attack's flight and impact painters, so both animations of one attack use the
// same colours.
const Colour boltCore{250, 255, 255, 255};
const Colour boltGlow{40, 120, 255, 255};
const Colour water{40, 200, 220, 255};
const Colour foam{220, 255, 255, 255};
const Colour rock{120, 86, 56, 255};
const Colour dust{196, 160, 110, 255};

// The flight strip has two cells; flicker is 0 on even cells and 1 on odd ones, nudging the core
// and the streaks so the loop shimmers.
void drawBoltFlight(Canvas& c, const Rect& r, int i) {
    // A streak of force with its bright head to the right, the way it flies.
    const float flicker = i % 2 == 0 ? 0.f : 1.f;
    // Drawn back to front: a tail fading in from transparent on the left, a brighter core over the
    // right part, then the round head at the right end.
    fillEllipse(c, {r.x, r.y + 1.f, r.w, r.h - 2.f},
                horizontal(withAlpha(boltGlow, 0), withAlpha(boltGlow, 230), r));
    fillEllipse(c,
                {r.x + r.w * 0.35f, r.y + 2.f - flicker * 0.5f, r.w * 0.65f, r.h - 4.f + flicker},
                horizontal(withAlpha(boltGlow, 120), boltCore, r));
    // The head's width is 1.3 times the cell's height, so it stays round however long the cell is.
    fillEllipse(c, {r.right() - r.h * 1.3f, r.y, r.h * 1.3f, r.h},
                Paint(Paint::Radial, boltCore, boltGlow, r.at(0.9f, 0.5f), r.at(1.f, 0.f)));
    for (int k = 0; k < 3; ++k) {
        // The middle streak moves opposite to the outer two, so on odd cells they spread 0.8 px
        // apart each way.
        const float y = r.y + r.h * (0.25f + 0.25f * k) + (k == 1 ? flicker : -flicker) * 0.8f;
        drawLine(c, {r.x + r.w * (0.1f + 0.1f * k), y}, {r.x + r.w * (0.45f + 0.1f * k), y}, 1.f,
                 withAlpha(boltCore, 160));
    }
}

void drawBoltImpact(Canvas& c, const Rect& r, int i) {
    // A blast that flares, peaks and breaks up into sparks.
    const float t = stripPhase(i, boltImpact.cells);
    // Rises and falls over the strip: 0.15 + 0.8t sweeps the sine from about 0.45 at t = 0 up to 1
    // at t = 0.4375, then down to about 0.16 at t = 1.
    const float size = std::sin(3.14159f * (0.15f + 0.8f * t));
    const Point centre = r.at(0.5f, 0.55f);
    const float outer = r.w * 0.5f * (0.55f + 0.45f * size);
    // The two stars turn in opposite directions as t grows; at t = 1 the outer fades to alpha 110
    // and the inner to 90.
    fillPolygon(c, starPoints(centre, outer, outer * 0.45f, 9, t * 0.7f),
                withAlpha(boltGlow, static_cast<std::uint8_t>(230 - 120 * t)));
    fillPolygon(c, starPoints(centre, outer * 0.75f, outer * 0.3f, 7, -t),
                withAlpha(boltCore, static_cast<std::uint8_t>(240 - 150 * t)));
    fillEllipse(c, {centre.x - outer * 0.35f, centre.y - outer * 0.35f, outer * 0.7f, outer * 0.7f},
                Paint(Paint::Radial, boltCore, withAlpha(boltGlow, 0), centre,
                      {centre.x + outer * 0.4f, centre.y}));
    // A column of force shooting up through the blast.
    const float column = r.h * (0.35f + 0.6f * size);
    fillEllipse(c, {centre.x - r.w * 0.12f, centre.y - column * 0.8f, r.w * 0.24f, column},
                vertical(withAlpha(boltCore, 0), withAlpha(boltCore, 220),
                         {r.x, centre.y - column * 0.8f, r.w, column}));
    // Each later cell gets four more sparks, each a little bigger, and its own seed, so the sparks
    // differ from cell to cell.
    sprinkle(c, r.inset(2.f), 6 + 4 * i, boltCore, 2.f + t, 91u + static_cast<unsigned>(i));
}

// Used by a one-cell strip, so it ignores the cell index.
void drawBladeFlight(Canvas& c, const Rect& r, int) {
    // A disc of spinning water: rings of foam round a dark eye.
    fillEllipse(c, r.inset(1.f),
                Paint(Paint::Radial, foam, withAlpha(water, 200), r.centre(), r.at(1.f, 0.5f)));
    for (int k = 0; k < 4; ++k) {
        // Four foam strokes a quarter turn apart, each running from 0.32 of the radius out to 0.46
        // while sweeping 1.2 rad round, which reads as spin.
        const float a = 1.5708f * k + 0.4f;
        const Point p{r.centre().x + std::cos(a) * r.w * 0.32f,
                      r.centre().y + std::sin(a) * r.h * 0.32f};
        const Point q{r.centre().x + std::cos(a + 1.2f) * r.w * 0.46f,
                      r.centre().y + std::sin(a + 1.2f) * r.h * 0.46f};
        drawLine(c, p, q, 2.5f, foam);
    }
    fillEllipse(c, {r.centre().x - 5.f, r.centre().y - 5.f, 10.f, 10.f}, shade(water, 0.5f));
}

void drawBladeImpact(Canvas& c, const Rect& r, int i) {
    // A geyser that bursts from the ground and falls back as spray.
    const float t = stripPhase(i, bladeImpact.cells);
    // Height share rises from 0.45 at t = 0 to 1.15 at t = 0.7, then falls to 0.67 at t = 1. The
    // next line caps it at 1, so the geyser holds full height from t = 0.55 to about 0.79.
    const float rise = t < 0.7f ? 0.45f + t : 1.15f - (t - 0.7f) * 1.6f;
    const float top = r.bottom() - r.h * std::min(rise, 1.f);
    const Rect column{r.x + r.w * 0.2f, top, r.w * 0.6f, r.bottom() - top};
    // Both gradient ends are the same colour, so the column is filled flat.
    fillRoundRect(c, column, column.w * 0.45f,
                  horizontal(withAlpha(water, 200), withAlpha(water, 200), column));
    fillRoundRect(c, column.inset(column.w * 0.22f), column.w * 0.3f,
                  vertical(foam, withAlpha(water, 120), column));
    fillEllipse(c, {r.x + 1.f, top - r.w * 0.15f, r.w - 2.f, r.w * 0.45f},
                Paint(Paint::Radial, foam, withAlpha(water, 180), {r.centre().x, top}, {r.x, top}));
    fillEllipse(c, {r.x, r.bottom() - 14.f, r.w, 14.f}, withAlpha(foam, 220));
    sprinkle(c, {r.x, top - 6.f, r.w, r.h * 0.5f}, 10 + 3 * i, foam, 2.5f,
             17u + static_cast<unsigned>(i));
}

void drawRockFlight(Canvas& c, const Rect& r, int i) {
    // Stones tumbling along the ground in a cloud of dust, front to the right.
    fillEllipse(c, {r.x, r.y + r.h * 0.35f, r.w * 0.8f, r.h * 0.65f},
                horizontal(withAlpha(dust, 0), withAlpha(dust, 200), r));
    // Stones turn 0.6 rad further each cell, and each stone adds its own index so they do not
    // tumble in step.
    const float turn = i * 0.6f;
    for (int k = 0; k < 3; ++k) {
        const float size = r.h * (0.55f + 0.2f * k);
        // The three stones grow from 0.55 to 0.95 of the cell's height and sit half a pixel above
        // the bottom edge.
        const Point centre{r.x + r.w * (0.45f + 0.18f * k), r.bottom() - size / 2.f - 0.5f};
        std::vector<Point> stone = starPoints(centre, size / 2.f, size * 0.42f, 4, turn + k);
        fillPolygon(c, stone,
                    lit(rock, {centre.x - size / 2.f, centre.y - size / 2.f, size, size}, 0.4f));
    }
}

void drawRockImpact(Canvas& c, const Rect& r, int i) {
    // Rock spikes burst out of the ground, then crumble into dust.
    const float t = stripPhase(i, rockImpact.cells);
    // Spikes rise from 0.55 to 1 of the cell's height by t = 0.5, then sink to 0.6 by t = 1. Over
    // that second half crumble climbs from 0 to 1, fading the shards to alpha 135 and raising the
    // dust.
    const float height = r.h * (t < 0.5f ? 0.55f + 0.9f * t : 1.f - (t - 0.5f) * 0.8f);
    const float crumble = t > 0.5f ? (t - 0.5f) * 2.f : 0.f;
    // For each spike: its x as a share of the cell's width, then its share of the common height.
    const float spikes[3][2] = {{0.3f, 0.7f}, {0.5f, 1.f}, {0.72f, 0.8f}};
    for (const auto& spike : spikes) {
        const float x = r.x + r.w * spike[0];
        const float h = height * spike[1];
        // A four-point shard: a wide base on the ground, a peak just left of x and a lower
        // shoulder to its right.
        const std::vector<Point> shard{{x - r.w * 0.18f, r.bottom()},
                                       {x - r.w * 0.04f, r.bottom() - h},
                                       {x + r.w * 0.06f, r.bottom() - h * 0.92f},
                                       {x + r.w * 0.18f, r.bottom()}};
        fillPolygon(c, shard, withAlpha(rock, static_cast<std::uint8_t>(255 - 120 * crumble)));
        drawLine(c, {x - r.w * 0.03f, r.bottom() - h * 0.9f}, {x - r.w * 0.08f, r.bottom() - 2.f},
                 1.5f,
                 withAlpha(shade(rock, 1.4f), static_cast<std::uint8_t>(255 - 150 * crumble)));
    }
    fillEllipse(
        c, {r.x, r.bottom() - r.h * (0.25f + 0.3f * crumble), r.w, r.h * (0.25f + 0.3f * crumble)},
        withAlpha(dust, 190));
    sprinkle(c, {r.x, r.y + r.h * 0.2f, r.w, r.h * 0.6f}, 4 + 5 * i, shade(rock, 0.8f), 3.f,
             53u + static_cast<unsigned>(i));
}

// Pairs a strip with the painter that drawStrip calls for each of its cells.
struct Animation {
    CellStrip strip;
    CellPainter paint;
};

const Animation animations[] = {{boltFlight, drawBoltFlight},   {boltImpact, drawBoltImpact},
                                {bladeFlight, drawBladeFlight}, {bladeImpact, drawBladeImpact},
                                {rockFlight, drawRockFlight},   {rockImpact, drawRockImpact}};

// The sheet's only part; it runs drawStrip once per animation, in table order.
void drawSpecial(Canvas& c) {
    for (const Animation& a : animations) {
        drawStrip(c, a.strip, a.paint);
    }
}

// Declared at namespace scope so the generator finds the sheet. sheetKey is what every pixel that
// no cell painted becomes.
const SheetRegistration special{
    {"resources/Sprites/Personajes/Special.png", 560, 680, sheetKey, {drawSpecial}}};

} // namespace
