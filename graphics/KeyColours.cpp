#include "graphics/KeyColours.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

std::uint32_t wordOf(const sf::Color& colour) {
    const sf::Uint8 bytes[4] = {colour.r, colour.g, colour.b, colour.a};
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// Two keys at a time, without branches, so that the compiler can take many texels at once:
// this runs over every texel of every sheet.
void maskKeyPair(sf::Uint8* pixels, std::size_t count, std::uint32_t first, std::uint32_t second) {
    const std::uint32_t colourOnly = wordOf(sf::Color(255, 255, 255, 0));
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t texel;
        std::memcpy(&texel, pixels + i * 4, 4);
        texel = texel == first || texel == second ? texel & colourOnly : texel;
        std::memcpy(pixels + i * 4, &texel, 4);
    }
}

} // namespace

void maskKeyColours(sf::Uint8* pixels, std::size_t count, const std::vector<sf::Color>& keys) {
    for (std::size_t k = 0; k < keys.size(); k += 2) {
        const sf::Color& second = keys[std::min(k + 1, keys.size() - 1)];
        maskKeyPair(pixels, count, wordOf(keys[k]), wordOf(second));
    }
}
