/*
 * Painters for backdrops, lettering styles and emblems that other art code composes onto canvases.
 * Each painter works inside its rectangle, or around a point, and layers shapes back to front with
 * shade, gradient and radial paints. Seeded painters draw their randomness from nextRandom
 * stepping the seed they hold. The lettering helpers return TextStyle values; blood and steel
 * reuse goldLettering's sizes with their own colours, and the logo and shield draw with them
 * through drawFittedText.
 */
#include "tools/art/Scenery.hpp"

#include <algorithm>
#include <cmath>

namespace {

void drawTower(Canvas& c, const Rect& r, Colour stone, Colour windows) {
    // The tower body fades left to right; battlements, roof and windows are then painted over it.
    fillRect(c, r, horizontal(shade(stone, 1.15f), shade(stone, 0.7f), r));
    // Battlements and a pointed roof.
    const float merlon = r.w / 5.f;
    // i takes 0, 2 and 4: three merlons in five slots, with gaps between them.
    for (int i = 0; i < 5; i += 2) {
        fillRect(c, {r.x + merlon * i, r.y - merlon * 0.8f, merlon, merlon * 0.8f},
                 shade(stone, 0.9f));
    }
    // The roof peak is 1.3 tower widths above the top, so the roof's height follows the tower's
    // width rather than its height.
    fillPolygon(c,
                {{r.x - merlon * 0.3f, r.y - merlon * 0.8f},
                 {r.centre().x, r.y - r.w * 1.3f},
                 {r.right() + merlon * 0.3f, r.y - merlon * 0.8f}},
                horizontal(Colour{120, 30, 34, 255}, Colour{50, 10, 16, 255}, r));
    const float wh = r.w * 0.35f;
    // Windows start 0.4 widths below the top and repeat every 2.2 window heights. The loop
    // continues only while a whole window ends 0.2 widths above the bottom, so a short tower may
    // get none.
    for (float y = r.y + r.w * 0.4f; y + wh < r.bottom() - r.w * 0.2f; y += wh * 2.2f) {
        fillRoundRect(c, {r.centre().x - wh * 0.3f, y, wh * 0.6f, wh}, wh * 0.3f, windows);
    }
}

} // namespace

void drawSky(Canvas& c, const Rect& r, Colour top, Colour horizon, int stars, unsigned seed) {
    fillRect(c, r, vertical(top, horizon, r));
    // Stars fall only in the top 60% of the sky. Their size is h/250, but never below 0.8.
    sprinkle(c, {r.x, r.y, r.w, r.h * 0.6f}, stars, Colour{255, 250, 230, 200},
             std::max(0.8f, r.h / 250.f), seed);
}

void drawMoon(Canvas& c, Point centre, float radius, Colour light) {
    // A halo of four times the radius, fading from alpha 90 at the centre to none at its edge.
    fillEllipse(c, {centre.x - radius * 2.f, centre.y - radius * 2.f, radius * 4.f, radius * 4.f},
                Paint(Paint::Radial, withAlpha(light, 90), withAlpha(light, 0), centre,
                      {centre.x + radius * 2.f, centre.y}));
    const Rect disc{centre.x - radius, centre.y - radius, radius * 2.f, radius * 2.f};
    fillEllipse(c, disc, lit(light, disc, 0.15f));
    // Two slightly darker patches on the disc.
    fillEllipse(c,
                {centre.x - radius * 0.4f, centre.y - radius * 0.1f, radius * 0.4f, radius * 0.3f},
                shade(light, 0.9f));
    fillEllipse(c,
                {centre.x + radius * 0.2f, centre.y + radius * 0.3f, radius * 0.3f, radius * 0.25f},
                shade(light, 0.92f));
}

void drawMountains(Canvas& c, const Rect& r, Colour colour, int peaks, unsigned seed) {
    std::vector<Point> ridge{{r.x, r.bottom()}};
    // Each step adds a summit at its left end and, except after the last, a valley halfway along.
    // With nextRandom in 0..1, summits fall 5–55% and valleys 45–85% down the rectangle. peaks = 3
    // gives 4 summits and 3 valleys.
    const float step = r.w / peaks;
    for (int i = 0; i <= peaks; ++i) {
        const float x = r.x + step * i;
        ridge.push_back({x, r.y + r.h * (0.05f + 0.5f * nextRandom(seed))});
        if (i < peaks) {
            ridge.push_back({x + step * 0.5f, r.y + r.h * (0.45f + 0.4f * nextRandom(seed))});
        }
    }
    // Closing at both bottom corners makes the ridge a filled band rather than a line.
    ridge.push_back({r.right(), r.bottom()});
    fillPolygon(c, ridge, vertical(shade(colour, 1.2f), shade(colour, 0.7f), r));
}

void drawCastle(Canvas& c, const Rect& r, Colour stone, Colour windows) {
    // The rock it stands on, then the wall, the keep and four towers.
    fillPolygon(c,
                {{r.x - r.w * 0.1f, r.bottom()},
                 {r.x + r.w * 0.05f, r.bottom() - r.h * 0.16f},
                 {r.x + r.w * 0.3f, r.bottom() - r.h * 0.2f},
                 {r.x + r.w * 0.75f, r.bottom() - r.h * 0.22f},
                 {r.right() + r.w * 0.02f, r.bottom() - r.h * 0.12f},
                 {r.right() + r.w * 0.1f, r.bottom()}},
                vertical(shade(stone, 0.7f), shade(stone, 0.35f), r));
    const Rect wall{r.x + r.w * 0.05f, r.y + r.h * 0.55f, r.w * 0.9f, r.h * 0.28f};
    fillRect(c, wall, vertical(stone, shade(stone, 0.7f), wall));
    // The wall top is cut into 14 slots, and every other one gets a merlon: 7 in all.
    for (float x = wall.x; x < wall.right(); x += wall.w / 14.f * 2.f) {
        fillRect(c, {x, wall.y - wall.h * 0.12f, wall.w / 14.f, wall.h * 0.12f}, stone);
    }
    // The dark gate is centred in the wall and reaches 55% of the wall's height from its bottom.
    fillRoundRect(
        c,
        {r.centre().x - r.w * 0.06f, wall.bottom() - wall.h * 0.55f, r.w * 0.12f, wall.h * 0.55f},
        r.w * 0.06f, Colour{20, 12, 10, 255});
    // The keep is painted first. Every tower ends at 0.84 of the height, just past the wall's
    // bottom at 0.83, so they all stand on the rock.
    drawTower(c, {r.x + r.w * 0.36f, r.y + r.h * 0.24f, r.w * 0.28f, r.h * 0.6f}, stone, windows);
    drawTower(c, {r.x + r.w * 0.02f, r.y + r.h * 0.42f, r.w * 0.1f, r.h * 0.42f},
              shade(stone, 0.9f), windows);
    drawTower(c, {r.x + r.w * 0.88f, r.y + r.h * 0.42f, r.w * 0.1f, r.h * 0.42f},
              shade(stone, 0.9f), windows);
    drawTower(c, {r.x + r.w * 0.22f, r.y + r.h * 0.34f, r.w * 0.09f, r.h * 0.5f},
              shade(stone, 0.95f), windows);
    drawTower(c, {r.x + r.w * 0.69f, r.y + r.h * 0.34f, r.w * 0.09f, r.h * 0.5f},
              shade(stone, 0.95f), windows);
    // A banner on the keep.
    const Point pole{r.centre().x, r.y - r.h * 0.12f};
    drawLine(c, pole, {pole.x, r.y + r.h * 0.1f}, std::max(1.f, r.w / 200.f), shade(stone, 0.5f));
    fillPolygon(
        c, {pole, {pole.x + r.w * 0.08f, pole.y + r.h * 0.03f}, {pole.x, pole.y + r.h * 0.06f}},
        Colour{190, 24, 30, 255});
}

void drawStoneWall(Canvas& c, const Rect& r, Colour stone, float blockHeight) {
    fillRect(c, r, shade(stone, 0.5f));
    // The seed starts from the same value on every call; it is not a parameter.
    unsigned seed = 7u;
    int row = 0;
    for (float y = r.y; y < r.bottom(); y += blockHeight, ++row) {
        const float blockW = blockHeight * 2.2f;
        // Odd rows start half a block to the left, so the joints alternate like laid brick.
        for (float x = r.x - (row % 2) * blockW * 0.5f; x < r.right(); x += blockW) {
            // Insetting each block by half a pixel and shrinking it by one leaves a one-pixel dark
            // mortar line. The left edge is clamped so shifted blocks start inside the rectangle.
            const Rect block{std::max(x + 0.5f, r.x), y + 0.5f,
                             std::min(blockW - 1.f, r.right() - x), blockHeight - 1.f};
            const float tone = 0.8f + 0.35f * nextRandom(seed);
            // The fill is clipped to the rectangle's right and bottom edges, so the last column
            // and row do not spill out.
            fillRect(c,
                     {block.x, block.y, std::min(block.w, r.right() - block.x),
                      std::min(block.h, r.bottom() - block.y)},
                     vertical(shade(stone, tone * 1.1f), shade(stone, tone * 0.85f), block));
        }
    }
}

void drawFlame(Canvas& c, const Rect& r, float flicker) {
    // A flicker of 0.5 keeps the tip centred; 0 or 1 swing it by 15% of the width to either side.
    const float sway = (flicker - 0.5f) * r.w * 0.3f;
    const std::vector<Point> outer{{r.x, r.bottom() - r.h * 0.3f},
                                   {r.centre().x + sway, r.y},
                                   {r.right(), r.bottom() - r.h * 0.3f},
                                   {r.centre().x, r.bottom()}};
    // The outer flame fades from fully transparent at the tip to opaque at the base.
    fillPolygon(c, outer, vertical(Colour{255, 120, 20, 0}, Colour{255, 90, 10, 255}, r));
    fillEllipse(c, {r.x, r.y + r.h * 0.45f, r.w, r.h * 0.55f}, Colour{255, 110, 20, 255});
    fillEllipse(c, {r.x + r.w * 0.25f, r.y + r.h * 0.55f, r.w * 0.5f, r.h * 0.38f},
                Colour{255, 230, 120, 255});
}

void drawTorch(Canvas& c, Point top, float size, float flicker) {
    // The warm glow is drawn first, four flame sizes across, so the handle and flame sit on it.
    fillEllipse(c, {top.x - size * 2.f, top.y - size * 2.2f, size * 4.f, size * 4.f},
                Paint(Paint::Radial, Colour{255, 170, 60, 110}, Colour{255, 120, 30, 0},
                      {top.x, top.y - size * 0.3f}, {top.x + size * 2.f, top.y}));
    // The handle tapers downward from top, for 1.4 flame sizes.
    fillPolygon(c,
                {{top.x - size * 0.35f, top.y},
                 {top.x + size * 0.35f, top.y},
                 {top.x + size * 0.12f, top.y + size * 1.4f},
                 {top.x - size * 0.12f, top.y + size * 1.4f}},
                Colour{70, 44, 26, 255});
    // The flame is centred on top and rises 1.1 sizes above it, overlapping the handle's top by
    // 0.1.
    drawFlame(c, {top.x - size * 0.4f, top.y - size * 1.1f, size * 0.8f, size * 1.2f}, flicker);
}

void drawVignette(Canvas& c, const Rect& r, float strength) {
    // Strength is clamped to 0..1 before scaling, so values out of range give no darkening or full
    // black.
    const auto dark = static_cast<std::uint8_t>(255 * std::clamp(strength, 0.f, 1.f));
    // Transparent at the centre, darkening radially to full at a point just past the bottom-right
    // corner.
    fillRect(c, r,
             Paint(Paint::Radial, withAlpha(black, 0), withAlpha(black, dark), r.centre(),
                   r.at(1.05f, 1.05f)));
}

void drawLightning(Canvas& c, Point from, Point to, float thickness, unsigned seed) {
    Point a = from;
    const int segments = 7;
    // Seven segments. Each interior joint is jittered sideways by up to a quarter of the bolt's
    // vertical span in total; the last point lands exactly on to.
    for (int i = 1; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        Point b{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        if (i < segments) {
            b.x += (nextRandom(seed) - 0.5f) * std::abs(to.y - from.y) * 0.25f;
        }
        // A wide faint glow is drawn under a thin bright core for every segment.
        drawLine(c, a, b, thickness * 3.f, Colour{160, 180, 255, 80});
        drawLine(c, a, b, thickness, Colour{240, 245, 255, 255});
        a = b;
    }
}

TextStyle goldLettering(float size) {
    TextStyle s;
    s.size = size;
    s.top = Colour{255, 246, 190, 255};
    s.bottom = Colour{226, 140, 20, 255};
    s.rim = Colour{40, 16, 8, 255};
    // The rim is size/12 pixels and the shadow offset size/14, each at least 1. Size 48 gives a
    // rim of 4 and an offset of 3.
    s.rimWidth = std::max(1, static_cast<int>(size / 12.f));
    s.shadow = withAlpha(black, 170);
    s.shadowOffset = std::max(1, static_cast<int>(size / 14.f));
    return s;
}

TextStyle bloodLettering(float size) {
    // Only the colours change, so the blood and steel styles keep gold's rim width and shadow.
    TextStyle s = goldLettering(size);
    s.top = Colour{255, 120, 90, 255};
    s.bottom = Colour{150, 0, 10, 255};
    s.rim = Colour{20, 0, 0, 255};
    return s;
}

TextStyle steelLettering(float size) {
    TextStyle s = goldLettering(size);
    s.top = Colour{250, 252, 255, 255};
    s.bottom = Colour{120, 134, 156, 255};
    s.rim = Colour{12, 14, 22, 255};
    return s;
}

// A thinner rim at size/16 and no shadow set, leaving the TextStyle default.
TextStyle captionLettering(float size) {
    TextStyle s;
    s.size = size;
    s.top = Colour{245, 240, 225, 255};
    s.bottom = Colour{205, 195, 170, 255};
    s.rim = Colour{10, 8, 8, 255};
    s.rimWidth = std::max(1, static_cast<int>(size / 16.f));
    return s;
}

void drawTitleLogo(Canvas& c, const Rect& r) {
    // The two words share the left 80% of the rectangle, and the final letter takes the right 20%
    // at nearly full height.
    const Rect words{r.x, r.y, r.w * 0.8f, r.h};
    drawFittedText(c, "GRIMMOR", {words.x, words.y, words.w, words.h * 0.5f},
                   goldLettering(r.h * 0.5f));
    // The second word starts at 0.48, overlapping the first word's band by 2% so the lines sit
    // tight.
    drawFittedText(c, "KRASTLE", {words.x, words.y + words.h * 0.48f, words.w, words.h * 0.52f},
                   goldLettering(r.h * 0.52f));
    drawFittedText(c, "I", {r.x + r.w * 0.8f, r.y, r.w * 0.2f, r.h}, bloodLettering(r.h * 0.95f));
}

void drawShieldEmblem(Canvas& c, const Rect& r) {
    const Colour gold{240, 190, 60, 255};
    const std::vector<Point> shield{r.at(0.5f, 0.03f), r.at(0.92f, 0.14f), r.at(0.88f, 0.58f),
                                    r.at(0.5f, 0.97f), r.at(0.12f, 0.58f), r.at(0.08f, 0.14f)};
    fillPolygon(c, shield, vertical(gold, Colour{130, 80, 20, 255}, r));
    // The inner shield pulls each point towards the centre, to 0.84 horizontally and 0.86
    // vertically, leaving a gold border.
    std::vector<Point> inner;
    for (const Point& p : shield) {
        inner.push_back({r.centre().x + (p.x - r.centre().x) * 0.84f,
                         r.centre().y + (p.y - r.centre().y) * 0.86f});
    }
    fillPolygon(c, inner,
                Paint(Paint::Radial, Colour{200, 40, 36, 255}, Colour{60, 6, 10, 255},
                      r.at(0.4f, 0.3f), r.at(1.f, 1.f)));
    // The letters fill a box over the shield's upper part, where it is widest.
    drawFittedText(c, "GK", {r.x + r.w * 0.2f, r.y + r.h * 0.14f, r.w * 0.6f, r.h * 0.44f},
                   goldLettering(r.h * 0.5f));
}
