/*
 * Converts between raw fuzzer input and a FuzzLayout holding a page side, up to three colour keys
 * and up to fifteen rectangles, and back. Reading consumes from the caller's pointer and size,
 * which are passed by reference, so the caller sees what remains. Reads past the end give zeros.
 * fuzzLayoutBytes writes the same little-endian field order after clamping the side and capping
 * the counts.
 */
#include "tools/fuzz/FuzzLayout.hpp"

#include <algorithm>

namespace {

// Inclusive range, so equal bounds give one side.
constexpr int pageSides = maxFuzzPageSide - minFuzzPageSide + 1;

class ByteReader {
  public:
    // Holds references, so each byte read moves the caller's data and size.
    ByteReader(const std::uint8_t*& data, std::size_t& size) : data(data), size(size) {}

    std::uint8_t byte() {
        // Exhausted input yields zero instead of failing, so input of any length parses.
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    std::uint16_t word() {
        // Little-endian, read in two statements so the low byte always comes first. Bytes 34 12
        // give 0x1234.
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | byte() << 8);
    }
    // Reinterprets as two's complement, so 0xFFFF gives -1.
    int signedWord() { return static_cast<std::int16_t>(word()); }

  private:
    const std::uint8_t*& data;
    std::size_t& size;
};

void putWord(std::vector<std::uint8_t>& bytes, int value) {
    // Keeps only the low 16 bits, written low byte first to match word().
    const auto word = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<std::uint8_t>(word & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

} // namespace

FuzzLayout readFuzzLayout(const std::uint8_t*& data, std::size_t& size) {
    ByteReader in(data, size);
    FuzzLayout layout;
    // The modulo keeps the side within the allowed range.
    layout.pageSide = minFuzzPageSide + in.word() % pageSides;
    const std::uint8_t counts = in.byte();
    // The low nibble holds the rectangle count (0–15), bits 4–5 the key count (0–3), and the top
    // two bits are ignored.
    const std::size_t rects = counts & 0x0f;
    const std::size_t keys = (counts >> 4) & 0x03;
    for (std::size_t k = 0; k < keys; ++k) {
        const std::uint8_t r = in.byte();
        const std::uint8_t g = in.byte();
        const std::uint8_t b = in.byte();
        layout.keys.emplace_back(r, g, b, in.byte());
    }
    for (std::size_t i = 0; i < rects; ++i) {
        const int left = in.signedWord();
        const int top = in.signedWord();
        const int width = in.signedWord();
        // Fields come from signed words, so they may be negative or zero.
        layout.rects.emplace_back(left, top, width, in.signedWord());
    }
    return layout;
}

std::vector<std::uint8_t> fuzzLayoutBytes(const FuzzLayout& layout) {
    std::vector<std::uint8_t> bytes;
    const int side = std::clamp(layout.pageSide, minFuzzPageSide, maxFuzzPageSide);
    // Stored as an offset from the minimum, matching the modulo on read.
    putWord(bytes, side - minFuzzPageSide);
    const std::size_t rects = std::min(layout.rects.size(), maxFuzzRects);
    const std::size_t keys = std::min(layout.keys.size(), maxFuzzKeys);
    // Packs both counts into one byte in the layout readFuzzLayout expects.
    bytes.push_back(static_cast<std::uint8_t>(rects | keys << 4));
    for (std::size_t k = 0; k < keys; ++k) {
        const sf::Color& key = layout.keys[k];
        bytes.insert(bytes.end(), {key.r, key.g, key.b, key.a});
    }
    for (std::size_t i = 0; i < rects; ++i) {
        const sf::IntRect& rect = layout.rects[i];
        putWord(bytes, rect.left);
        putWord(bytes, rect.top);
        putWord(bytes, rect.width);
        putWord(bytes, rect.height);
    }
    return bytes;
}
