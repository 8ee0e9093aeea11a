#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

// Where a pixel centre falls exactly on the edge between two texels, the sampler's rounding
// picks either, and the atlas's texture coordinates round apart from the whole sheet's. So a
// frame drawn through the atlas is judged against the whole sheet's frame and against the
// same frame moved by a sliver of a pixel each way, which settles every such tie to one side
// or the other: each pixel must match one of them.
constexpr float tieSliver = 1.f / 64.f;
inline const std::array<sf::Vector2f, 8> tieNudges = {{{-tieSliver, 0.f},
                                                       {tieSliver, 0.f},
                                                       {0.f, -tieSliver},
                                                       {0.f, tieSliver},
                                                       {-tieSliver, -tieSliver},
                                                       {tieSliver, -tieSliver},
                                                       {-tieSliver, tieSliver},
                                                       {tieSliver, tieSliver}}};

// The smallest box holding every pixel at which the two images differ; empty when none.
inline sf::IntRect differingBox(const sf::Image& a, const sf::Image& b) {
    const int width = static_cast<int>(a.getSize().x);
    const int height = static_cast<int>(a.getSize().y);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (std::size_t(y) * width + x) * 4;
            if (std::memcmp(a.getPixelsPtr() + at, b.getPixelsPtr() + at, 4) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return right < 0 ? sf::IntRect() : sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

inline bool samePixels(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(),
                       std::size_t(a.getSize().x) * a.getSize().y * 4) == 0;
}

// The pixels of `drawn` that no reference shows; the first few are named unless `quiet`.
inline std::size_t pixelsNoReferenceShows(const sf::Image& drawn,
                                          const std::vector<sf::Image>& references,
                                          bool quiet = false) {
    std::vector<const sf::Uint8*> shown;
    for (const sf::Image& reference : references)
        shown.push_back(reference.getPixelsPtr());
    const sf::Uint8* pixels = drawn.getPixelsPtr();
    const std::size_t texels = std::size_t(drawn.getSize().x) * drawn.getSize().y;
    std::size_t count = 0;
    for (std::size_t i = 0; i < texels; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, pixels + i * 4, 4);
        const bool matched = std::any_of(shown.begin(), shown.end(), [&](const sf::Uint8* other) {
            std::uint32_t texel;
            std::memcpy(&texel, other + i * 4, 4);
            return texel == pixel;
        });
        if (!matched && ++count <= 3 && !quiet)
            ADD_FAILURE() << "pixel " << i % drawn.getSize().x << "," << i / drawn.getSize().x;
    }
    return count;
}
