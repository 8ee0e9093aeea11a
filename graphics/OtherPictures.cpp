/*
 * Reads at most the first 64 KiB of a file and tries the header readers in turn, BMP, GIF, PSD,
 * JPEG, then TGA, taking the size from the first that matches. The size must be nonzero, within
 * the side and texel limits, and no more than the file's length could hold at the tightest
 * packing; only then does loadOtherPicture hand the file to SFML.
 */
#include "graphics/OtherPictures.hpp"

#include "graphics/png/PngRows.hpp"

#include <SFML/System/Err.hpp>
#include <algorithm>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// No kind SFML reads packs a picture tighter than this many bytes of RGBA per byte of file.
constexpr std::uint64_t tightestPacking = 16384;

unsigned little16(const Bytes& b, std::size_t at) {
    // Low byte first: bytes 0x00, 0x04 read as 1024.
    return b[at] | unsigned(b[at + 1]) << 8;
}

std::uint32_t little32(const Bytes& b, std::size_t at) {
    return little16(b, at) | std::uint32_t(little16(b, at + 2)) << 16;
}

unsigned big16(const Bytes& b, std::size_t at) {
    return unsigned(b[at]) << 8 | b[at + 1];
}

std::uint32_t big32(const Bytes& b, std::size_t at) {
    return std::uint32_t(big16(b, at)) << 16 | big16(b, at + 2);
}

bool startsWith(const Bytes& b, const char* magic) {
    const std::size_t length = std::strlen(magic);
    return b.size() >= length && std::memcmp(b.data(), magic, length) == 0;
}

bool bmpSize(const Bytes& b, sf::Vector2u& size) {
    if (!startsWith(b, "BM") || b.size() < 26)
        return false;
    // A 12-byte header holds 16-bit sides at 18 and 20; the larger ones hold 32-bit sides, the
    // height signed.
    if (little32(b, 14) == 12) {
        size = {little16(b, 18), little16(b, 20)};
        return true;
    }
    const auto height = static_cast<std::int32_t>(little32(b, 22));
    // A negative height marks rows stored top down; its magnitude is taken unsigned, so
    // -2147483648 becomes 2147483648 without overflow.
    size = {little32(b, 18), height < 0 ? 0u - std::uint32_t(height) : std::uint32_t(height)};
    return true;
}

bool gifSize(const Bytes& b, sf::Vector2u& size) {
    if ((!startsWith(b, "GIF87a") && !startsWith(b, "GIF89a")) || b.size() < 10)
        return false;
    size = {little16(b, 6), little16(b, 8)};
    return true;
}

bool psdSize(const Bytes& b, sf::Vector2u& size) {
    if (!startsWith(b, "8BPS") || b.size() < 22)
        return false;
    // PSD stores the height at 14 before the width at 18, both big-endian.
    size = {big32(b, 18), big32(b, 14)};
    return true;
}

// The first frame header after the start of image, past the segments before it.
bool jpegSize(const Bytes& b, sf::Vector2u& size) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    std::size_t at = 2;
    while (at + 9 <= b.size() && b[at] == 0xFF) {
        const std::uint8_t marker = b[at + 1];
        // Start-of-frame markers are 0xC0 to 0xCF except 0xC4, 0xC8 and 0xCC, which are other
        // segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The frame header holds its length, precision, then height at 5 and width at 7.
            size = {big16(b, at + 7), big16(b, at + 5)};
            return true;
        }
        // Any other segment is skipped by its length, which counts its own two bytes but not the
        // marker's.
        at += 2 + big16(b, at + 2);
    }
    return false;
}

// A TGA has no signature: its colour map and image type bytes are what tell it.
bool tgaSize(const Bytes& b, sf::Vector2u& size) {
    // Byte 1 is the colour-map flag, 0 or 1; types 1 to 3 are uncompressed and 9 to 11 their
    // run-length versions.
    if (b.size() < 18 || b[1] > 1)
        return false;
    const std::uint8_t type = b[2];
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return false;
    size = {little16(b, 12), little16(b, 14)};
    return true;
}

bool sizeOf(const Bytes& start, sf::Vector2u& size) {
    return bmpSize(start, size) || gifSize(start, size) || psdSize(start, size) ||
           jpegSize(start, size) || tgaSize(start, size);
}

} // namespace

bool otherPictureFits(const std::string& path, std::string& failure) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return true;
    const std::uint64_t fileBytes = static_cast<std::uint64_t>(file.tellg());
    file.seekg(0);
    // Frame headers of JPEGs come after their other segments, which are seldom long.
    Bytes start(std::min<std::uint64_t>(fileBytes, 64 * 1024));
    file.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
    sf::Vector2u size;
    if (!sizeOf(start, size)) {
        failure = "Image not of any known type, or corrupt";
        return false;
    }
    const std::uint64_t texels = std::uint64_t(size.x) * size.y;
    if (size.x == 0 || size.y == 0 || size.x > maxPictureSide || size.y > maxPictureSide ||
        texels > maxPictureTexels || texels * 4 > fileBytes * tightestPacking) {
        failure = "Image too large (" + std::to_string(size.x) + "x" + std::to_string(size.y) + ")";
        return false;
    }
    return true;
}

bool loadOtherPicture(sf::Image& image, const std::string& path) {
    std::string failure;
    if (otherPictureFits(path, failure))
        return image.loadFromFile(path);
    sf::err() << "Failed to load image \"" << path << "\". Reason: " << failure << std::endl;
    return false;
}
