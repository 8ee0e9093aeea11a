/*
 * Antialiased shape drawing onto a Canvas. For each pixel centre, a shape finds a signed distance
 * to its edge (negative inside), turns it into coverage with a one-pixel ramp, and blends the
 * Paint's colour at that point. forPixels limits the scan to the canvas. drawInCell paints into a
 * fresh transparent layer with local coordinates, then pastes it at the cell's rounded corner;
 * drawStrip does this for each cell of a CellStrip. nextRandom makes sprinkles and splashes
 * repeatable from a seed.
 */
#include "tools/art/Draw.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

float length(Point p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// Calls paintPixel(x, y, coverage) over the pixels of [x0, x1) x [y0, y1) inside the canvas.
template <typename Fn> void forPixels(Canvas& c, float x0, float y0, float x1, float y1, Fn fn) {
    // floor and ceil take in pixels that are only partly covered; clamping keeps fn on valid
    // pixels, and a range with x0 >= x1 visits nothing.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(c.width(), static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(c.height(), static_cast<int>(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            fn(x, y);
        }
    }
}

float segmentDistance(Point p, Point a, Point b) {
    const Point ab{b.x - a.x, b.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // For a zero-length segment t is 0, so the result is the distance to a.
    float t = len2 > 0.f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return length({p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t)});
}

// Approximate distance outside an ellipse (negative inside), good enough for a one-pixel ramp.
float ellipseDistance(Point p, const Rect& b) {
    const Point centre = b.centre();
    const float rx = std::max(b.w / 2.f, 0.01f);
    const float ry = std::max(b.h / 2.f, 0.01f);
    const float nx = (p.x - centre.x) / rx;
    const float ny = (p.y - centre.y) / ry;
    const float f = std::sqrt(nx * nx + ny * ny);
    // Dividing the field value by its gradient gives a first-order pixel distance. On a circle of
    // radius r this is exact: grad = f/r, so the result is (f-1)·r.
    const float grad = std::sqrt(nx * nx / (rx * rx) + ny * ny / (ry * ry));
    // At the centre the gradient vanishes, so the depth is taken as the smaller radius.
    if (f < 1e-4f) {
        return -std::min(rx, ry);
    }
    return (f - 1.f) * f / std::max(grad, 1e-6f);
}

float coverageOf(float distance) {
    // A pixel centre on the edge gets 0.5. Half a pixel inside or further gets 1, and half a pixel
    // outside gets 0.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

} // namespace

Colour Paint::at(float x, float y) const {
    if (kind == Solid) {
        return from;
    }
    const Point d{end.x - start.x, end.y - start.y};
    if (kind == Linear) {
        const float len2 = d.x * d.x + d.y * d.y;
        // Projects the point onto start→end; mix clamps t, so points beyond either end keep that
        // end's colour.
        const float t = len2 > 0.f ? ((x - start.x) * d.x + (y - start.y) * d.y) / len2 : 0.f;
        return mix(from, to, t);
    }
    // The radial radius is the start-to-end distance, kept at least 0.01 so the division stays
    // finite.
    const float radius = std::max(length(d), 0.01f);
    return mix(from, to, length({x - start.x, y - start.y}) / radius);
}

Paint vertical(Colour top, Colour bottom, const Rect& r) {
    return {Paint::Linear, top, bottom, {r.x, r.y}, {r.x, r.bottom()}};
}

Paint horizontal(Colour left, Colour right, const Rect& r) {
    return {Paint::Linear, left, right, {r.x, r.y}, {r.right(), r.y}};
}

Paint lit(Colour base, const Rect& r, float strength) {
    // Puts the highlight toward the upper left and the darkest tone just past the bottom-right
    // corner. Strength 0.3 gives shade factors of 1.3 and 0.7.
    const Point light = r.at(0.32f, 0.28f);
    const Point rim = r.at(1.05f, 1.05f);
    return {Paint::Radial, shade(base, 1.f + strength), shade(base, 1.f - strength), light, rim};
}

void fillRect(Canvas& c, const Rect& r, const Paint& paint) {
    forPixels(c, r.x, r.y, r.right(), r.bottom(), [&](int x, int y) {
        // Coverage is the pixel's overlap area with the rectangle. With r.x = 10.25, pixel 10 gets
        // 0.75 across.
        const float cx = std::min(x + 1.f, r.right()) - std::max(static_cast<float>(x), r.x);
        const float cy = std::min(y + 1.f, r.bottom()) - std::max(static_cast<float>(y), r.y);
        c.blend(x, y, paint.at(x + 0.5f, y + 0.5f), cx * cy);
    });
}

void fillRoundRect(Canvas& c, const Rect& r, float radius, const Paint& paint) {
    // Limits the radius to half the shorter side so the corner arcs cannot overlap.
    radius = std::min({radius, r.w / 2.f, r.h / 2.f});
    forPixels(c, r.x, r.y, r.right(), r.bottom(), [&](int x, int y) {
        const Point p{x + 0.5f, y + 0.5f};
        const float qx = std::max(std::abs(p.x - r.centre().x) - (r.w / 2.f - radius), 0.f);
        const float qy = std::max(std::abs(p.y - r.centre().y) - (r.h / 2.f - radius), 0.f);
        const float inner = std::max(std::abs(p.x - r.centre().x) - r.w / 2.f,
                                     std::abs(p.y - r.centre().y) - r.h / 2.f);
        // In a corner region the distance is to the corner circle; elsewhere it is the box
        // distance.
        const float d = (qx > 0.f && qy > 0.f) ? length({qx, qy}) - radius : inner;
        c.blend(x, y, paint.at(p.x, p.y), coverageOf(d));
    });
}

void fillEllipse(Canvas& c, const Rect& b, const Paint& paint) {
    // The bounds grow by one pixel so the antialiasing ramp outside the edge is drawn.
    forPixels(c, b.x - 1.f, b.y - 1.f, b.right() + 1.f, b.bottom() + 1.f, [&](int x, int y) {
        const Point p{x + 0.5f, y + 0.5f};
        c.blend(x, y, paint.at(p.x, p.y), coverageOf(ellipseDistance(p, b)));
    });
}

void strokeEllipse(Canvas& c, const Rect& b, float thickness, const Paint& paint) {
    const Rect inner = b.inset(thickness);
    forPixels(c, b.x - 1.f, b.y - 1.f, b.right() + 1.f, b.bottom() + 1.f, [&](int x, int y) {
        const Point p{x + 0.5f, y + 0.5f};
        // Inside the ring means inside the outer ellipse and outside the inner one, so the larger
        // of the two signed distances is used.
        const float d = std::max(ellipseDistance(p, b), -ellipseDistance(p, inner));
        c.blend(x, y, paint.at(p.x, p.y), coverageOf(d));
    });
}

void fillPolygon(Canvas& c, const std::vector<Point>& points, const Paint& paint) {
    if (points.size() < 3) {
        return;
    }
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    forPixels(c, x0 - 1.f, y0 - 1.f, x1 + 1.f, y1 + 1.f, [&](int x, int y) {
        const Point p{x + 0.5f, y + 0.5f};
        bool inside = false;
        float nearest = 1e9f;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point a = points[i];
            const Point b = points[j];
            // Even-odd crossing test. The first condition ensures a.y != b.y, so the division has
            // a nonzero divisor.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
            // The nearest edge distance is unsigned; inside flips its sign below.
            nearest = std::min(nearest, segmentDistance(p, a, b));
        }
        c.blend(x, y, paint.at(p.x, p.y), coverageOf(inside ? -nearest : nearest));
    });
}

void drawLine(Canvas& c, Point a, Point b, float thickness, const Paint& paint) {
    const float r = thickness / 2.f;
    forPixels(c, std::min(a.x, b.x) - r - 1.f, std::min(a.y, b.y) - r - 1.f,
              std::max(a.x, b.x) + r + 1.f, std::max(a.y, b.y) + r + 1.f, [&](int x, int y) {
                  const Point p{x + 0.5f, y + 0.5f};
                  c.blend(x, y, paint.at(p.x, p.y), coverageOf(segmentDistance(p, a, b) - r));
              });
}

void strokeRect(Canvas& c, const Rect& r, float t, const Paint& paint) {
    // The top and bottom bars run the full width and the sides are shortened by 2t, so no corner
    // is blended twice.
    fillRect(c, {r.x, r.y, r.w, t}, paint);
    fillRect(c, {r.x, r.bottom() - t, r.w, t}, paint);
    fillRect(c, {r.x, r.y + t, t, r.h - 2.f * t}, paint);
    fillRect(c, {r.right() - t, r.y + t, t, r.h - 2.f * t}, paint);
}

std::vector<Point> starPoints(Point centre, float outer, float inner, int points, float turn) {
    std::vector<Point> star;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = (i % 2 == 0) ? outer : inner;
        // Vertices alternate between the outer and inner radius, 2 × points in all. The -pi/2 puts
        // the first outer tip straight up when turn is 0.
        const float angle = turn + pi * i / points - pi / 2.f;
        star.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return star;
}

float nextRandom(unsigned& seed) {
    // Linear congruential step; unsigned arithmetic wraps modulo 2^32. Sixteen middle bits are
    // scaled into [0, 1], both ends included.
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) & 0xffff) / 65535.f;
}

void sprinkle(Canvas& c, const Rect& r, int n, Colour colour, float size, unsigned seed) {
    for (int i = 0; i < n; ++i) {
        const float fx = nextRandom(seed);
        const float fy = nextRandom(seed);
        // Dot sizes vary from 0.5 to 1.5 times size.
        const float s = size * (0.5f + nextRandom(seed));
        const Point p = r.at(fx, fy);
        fillEllipse(c, {p.x - s / 2.f, p.y - s / 2.f, s, s}, colour);
    }
}

void drawInCell(Canvas& c, const Rect& cell,
                const std::function<void(Canvas&, const Rect&)>& draw) {
    // The layer's size is rounded to whole pixels and it starts transparent; the painter draws
    // with the cell's corner at (0, 0).
    Canvas layer(static_cast<int>(std::lround(cell.w)), static_cast<int>(std::lround(cell.h)));
    draw(layer, {0.f, 0.f, static_cast<float>(layer.width()), static_cast<float>(layer.height())});
    paste(c, layer, static_cast<int>(std::lround(cell.x)), static_cast<int>(std::lround(cell.y)));
}

Rect CellStrip::cell(int i) const {
    return {static_cast<float>(left + stepX * i), static_cast<float>(top + stepY * i),
            static_cast<float>(width), static_cast<float>(height)};
}

void drawStrip(Canvas& c, const CellStrip& strip, CellPainter paint) {
    for (int i = 0; i < strip.cells; ++i) {
        drawInCell(c, strip.cell(i), [&](Canvas& layer, const Rect& r) { paint(layer, r, i); });
    }
}

float stripPhase(int i, int cells) {
    // Maps a cell index onto 0 to 1 across the strip. With 5 cells, cell 2 gives 0.5; a single
    // cell gives 0.
    return cells > 1 ? static_cast<float>(i) / (cells - 1) : 0.f;
}
