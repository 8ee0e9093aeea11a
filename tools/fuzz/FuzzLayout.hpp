#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the packer is asked of one picture. A fuzz input is a layout, then the PNG's bytes:
//   2 bytes  page side, 16 + (little-endian value % 1009), so 16 to 1024
//   1 byte   rectangles in the low four bits, keys in the next two
//   4 bytes  a key each, RGBA
//   8 bytes  a rectangle each, left, top, width and height as little-endian int16
// Sixteen-bit sizes reach past any sheet the fuzzer makes, and negative ones mirror.
struct FuzzLayout {
    int pageSide = 1024;
    std::vector<sf::Color> keys;
    std::vector<sf::IntRect> rects;
};

constexpr int minFuzzPageSide = 16;
constexpr int maxFuzzPageSide = 1024;
constexpr std::size_t maxFuzzRects = 15;
constexpr std::size_t maxFuzzKeys = 3;

// Takes the layout off the front of the input; bytes past the end read as zero.
FuzzLayout readFuzzLayout(const std::uint8_t*& data, std::size_t& size);

// The bytes readFuzzLayout reads back as the same layout (within the limits above).
std::vector<std::uint8_t> fuzzLayoutBytes(const FuzzLayout& layout);
