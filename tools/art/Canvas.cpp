/*
 * Colour arithmetic and pixel compositing for the in-memory canvas. Channel values are rounded and
 * clamped to 0–255, and blend uses the straight-alpha "over" rule. paste and outline are built on
 * blend. paste skips fully transparent source pixels; outline reads a copy so every rim comes from
 * the untouched picture.
 */
#include "tools/art/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Rounds first, then clamps, so values that overshoot during mixing or shading saturate instead of
// wrapping in the uint8 cast.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

Colour mix(Colour from, Colour to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {channel(from.r + (to.r - from.r) * t), channel(from.g + (to.g - from.g) * t),
            channel(from.b + (to.b - from.b) * t), channel(from.a + (to.a - from.a) * t)};
}

Colour shade(Colour c, float factor) {
    if (factor <= 1.f) {
        return {channel(c.r * factor), channel(c.g * factor), channel(c.b * factor), c.a};
    }
    // Lightening moves toward white at the colour's own alpha. Factor 1.5 goes halfway to white;
    // factor 2 or more gives pure white, because mix clamps t.
    return mix(c, withAlpha(white, c.a), factor - 1.f);
}

Colour withAlpha(Colour c, std::uint8_t alpha) {
    c.a = alpha;
    return c;
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Canvas::blend(int x, int y, Colour c, float coverage) {
    if (!contains(x, y) || coverage <= 0.f) {
        return;
    }
    // Coverage above 1 is capped, so a partly covered pixel scales only the source alpha, never
    // the colour.
    const float srcA = c.a / 255.f * std::min(coverage, 1.f);
    Colour& dst = pixels_[index(x, y)];
    const float dstA = dst.a / 255.f;
    // With a source alpha of 0.5 over an opaque pixel, outA = 0.5 + 1 × 0.5 = 1. Each channel is
    // alpha-weighted and then divided by outA to return to straight form.
    const float outA = srcA + dstA * (1.f - srcA);
    // outA is zero only when both pixels are fully transparent; the division below would then be
    // by zero.
    if (outA <= 0.f) {
        return;
    }
    const auto over = [&](std::uint8_t s, std::uint8_t d) {
        return channel((s * srcA + d * dstA * (1.f - srcA)) / outA);
    };
    dst = {over(c.r, dst.r), over(c.g, dst.g), over(c.b, dst.b), channel(outA * 255.f)};
}

void Canvas::fillEmpty(Colour c) {
    for (Colour& p : pixels_) {
        if (p.a == 0) {
            p = c;
        }
    }
}

void paste(Canvas& target, const Canvas& picture, int x, int y) {
    for (int py = 0; py < picture.height(); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            const Colour c = picture.at(px, py);
            if (c.a > 0) {
                target.blend(x + px, y + py, c);
            }
        }
    }
}

void outline(Canvas& picture, Colour ink, int thickness) {
    // Rims must come from the unmodified picture; reading the pixels already written would let
    // each rim spread outward row by row.
    const Canvas original = picture;
    const int r2 = thickness * thickness;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            std::uint8_t strongest = 0;
            for (int dy = -thickness; dy <= thickness; ++dy) {
                for (int dx = -thickness; dx <= thickness; ++dx) {
                    if (dx * dx + dy * dy <= r2 && original.contains(x + dx, y + dy)) {
                        strongest = std::max(strongest, original.at(x + dx, y + dy).a);
                    }
                }
            }
            // The rim takes the strongest alpha within a disc of radius thickness, scaled by the
            // ink's alpha. With neighbour alpha 255 and ink alpha 128, the rim alpha is 128.
            Colour rim = withAlpha(ink, static_cast<std::uint8_t>(strongest * ink.a / 255));
            const Colour own = original.at(x, y);
            // Writing the rim first and then blending the pixel's own colour over it puts the
            // outline under the picture.
            picture.set(x, y, rim);
            picture.blend(x, y, own);
        }
    }
}
