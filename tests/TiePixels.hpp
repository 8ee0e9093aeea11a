#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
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

inline bool samePixels(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(),
                       std::size_t(a.getSize().x) * a.getSize().y * 4) == 0;
}

// The pixels of `drawn` that no reference shows; the first few are named.
inline std::size_t pixelsNoReferenceShows(const sf::Image& drawn,
                                          const std::vector<sf::Image>& references) {
    std::size_t count = 0;
    const sf::Uint8* pixels = drawn.getPixelsPtr();
    const std::size_t texels = std::size_t(drawn.getSize().x) * drawn.getSize().y;
    for (std::size_t i = 0; i < texels; ++i) {
        bool shown = false;
        for (const sf::Image& reference : references)
            shown = shown || std::memcmp(pixels + i * 4, reference.getPixelsPtr() + i * 4, 4) == 0;
        if (!shown && ++count <= 3)
            ADD_FAILURE() << "pixel " << i % drawn.getSize().x << "," << i / drawn.getSize().x;
    }
    return count;
}
