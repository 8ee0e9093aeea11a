#include "graphics/png/RgbaPngRows.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr int bytesPerTexel = 4;

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

bool readBytes(std::FILE* file, std::uint8_t* bytes, std::size_t count) {
    return std::fread(bytes, 1, count, file) == count;
}

// Adds four bytes to four bytes, each modulo 256, in one word.
std::uint32_t addBytes(std::uint32_t a, std::uint32_t b) {
    return ((a & 0x7f7f7f7fu) + (b & 0x7f7f7f7fu)) ^ ((a ^ b) & 0x80808080u);
}

void undoSubTexels(const std::uint8_t* in, std::uint8_t* out, std::size_t from, std::size_t bytes,
                   std::uint32_t left) {
    for (std::size_t i = from; i < bytes; i += bytesPerTexel) {
        std::uint32_t texel;
        std::memcpy(&texel, in + i, bytesPerTexel);
        left = addBytes(texel, left);
        std::memcpy(out + i, &left, bytesPerTexel);
    }
}

#ifdef __SSE2__
// Four texels at a time: each adds the ones to its left within the four, then the last
// texel before them.
void undoSub(const std::uint8_t* in, std::uint8_t* out, std::size_t bytes) {
    __m128i before = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        texels = _mm_add_epi8(texels, _mm_slli_si128(texels, 4));
        texels = _mm_add_epi8(texels, _mm_slli_si128(texels, 8));
        texels = _mm_add_epi8(texels, before);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), texels);
        before = _mm_shuffle_epi32(texels, 0xff);
    }
    undoSubTexels(in, out, i, bytes, static_cast<std::uint32_t>(_mm_cvtsi128_si32(before)));
}
#else
void undoSub(const std::uint8_t* in, std::uint8_t* out, std::size_t bytes) {
    undoSubTexels(in, out, 0, bytes, 0);
}
#endif

void undoUp(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
            std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
}

void undoAverage(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
                 std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned left = i >= bytesPerTexel ? out[i - bytesPerTexel] : 0;
        out[i] = static_cast<std::uint8_t>(in[i] + (left + above[i]) / 2);
    }
}

std::uint8_t paethPredictor(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

void undoPaeth(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
               std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        const int left = i >= bytesPerTexel ? out[i - bytesPerTexel] : 0;
        const int upLeft = i >= bytesPerTexel ? above[i - bytesPerTexel] : 0;
        out[i] = static_cast<std::uint8_t>(in[i] + paethPredictor(left, above[i], upLeft));
    }
}

bool undoFilter(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* above,
                std::uint8_t* out, std::size_t bytes) {
    switch (filter) {
    case 0:
        std::memcpy(out, in, bytes);
        return true;
    case 1:
        undoSub(in, out, bytes);
        return true;
    case 2:
        undoUp(in, above, out, bytes);
        return true;
    case 3:
        undoAverage(in, above, out, bytes);
        return true;
    case 4:
        undoPaeth(in, above, out, bytes);
        return true;
    default:
        return false;
    }
}

} // namespace

RgbaPngRows::RgbaPngRows(std::FILE* file) : file(file) {
    open = file && readHeader() && inflateInit(&stream) == Z_OK;
    if (!open)
        return;
    // Nor the stream's own checksum, which would cost as much as the inflating.
    inflateValidate(&stream, 0);
    const std::size_t bytes = std::size_t(columns) * bytesPerTexel;
    input.resize(64 * 1024);
    // Rows are inflated many at a time: each inflating also copies what it made into the
    // stream's window, up to 32 kB, which for one row at a time is a second copy of them all.
    const std::size_t storedRow = bytes + 1;
    batchRows = static_cast<unsigned>(std::max<std::size_t>(1, 256 * 1024 / storedRow));
    stored.resize(batchRows * storedRow);
    above.assign(bytes, 0);
    current.resize(bytes);
}

RgbaPngRows::~RgbaPngRows() {
    if (open)
        inflateEnd(&stream);
}

// The signature, then the header chunk: 8-bit RGBA, deflated, the one filter method, not
// interlaced, and small enough to be an sf::Image.
bool RgbaPngRows::readHeader() {
    std::uint8_t start[8 + 8 + 13 + 4];
    if (!readBytes(file, start, sizeof start) || std::memcmp(start, signature, 8) != 0 ||
        bigEndian(start + 8) != 13 || std::memcmp(start + 12, "IHDR", 4) != 0)
        return false;
    const std::uint8_t* header = start + 16;
    columns = bigEndian(header);
    rows = bigEndian(header + 4);
    const bool rgba8 = header[8] == 8 && header[9] == 6;
    const bool plain = header[10] == 0 && header[11] == 0 && header[12] == 0;
    const bool fits = columns > 0 && rows > 0 && columns < (1u << 24) && rows < (1u << 24) &&
                      static_cast<unsigned long long>(columns) * rows * bytesPerTexel <= INT_MAX;
    return rgba8 && plain && fits;
}

// Moves on to the next image data chunk that holds bytes, skipping the chunks before the
// first; false once they end.
bool RgbaPngRows::nextPixelChunk() {
    while (!chunksEnded) {
        // Past a chunk's data lies its checksum: like the other decoders, we do not check it.
        if (inPixelChunks && std::fseek(file, 4, SEEK_CUR) != 0)
            break;
        std::uint8_t header[8];
        if (!readBytes(file, header, sizeof header))
            break;
        const std::uint32_t length = bigEndian(header);
        if (std::memcmp(header + 4, "IDAT", 4) == 0) {
            inPixelChunks = true;
            chunkLeft = length;
            if (length > 0)
                return true;
            continue;
        }
        // The image data chunks come one after another: any other chunk after them ends them.
        if (inPixelChunks || std::memcmp(header + 4, "IEND", 4) == 0)
            break;
        if (std::fseek(file, long(length) + 4, SEEK_CUR) != 0)
            break;
    }
    chunksEnded = true;
    return false;
}

bool RgbaPngRows::refillInput() {
    if (chunkLeft == 0 && !nextPixelChunk())
        return false;
    const std::size_t count = std::min<std::size_t>(chunkLeft, input.size());
    if (!readBytes(file, input.data(), count))
        return false;
    chunkLeft -= static_cast<std::uint32_t>(count);
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(count);
    return true;
}

// Inflates up to a batch of rows, as many as the picture has left.
bool RgbaPngRows::inflateRows() {
    const std::size_t storedRow = current.size() + 1;
    const unsigned count = std::min(batchRows, rows - rowsRead);
    stream.next_out = stored.data();
    stream.avail_out = static_cast<uInt>(count * storedRow);
    while (stream.avail_out > 0) {
        if (stream.avail_in == 0 && !refillInput())
            return false;
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END && stream.avail_out > 0)
            return false;
        if (result != Z_OK && result != Z_STREAM_END)
            return false;
    }
    nextStored = 0;
    storedCount = count;
    return true;
}

bool RgbaPngRows::readRow(sf::Uint8* row) {
    if (!open || rowsRead == rows || (nextStored == storedCount && !inflateRows()))
        return false;
    const std::uint8_t* storedRow = stored.data() + std::size_t(nextStored) * (current.size() + 1);
    if (!undoFilter(storedRow[0], storedRow + 1, above.data(), current.data(), current.size()))
        return false;
    ++nextStored;
    ++rowsRead;
    std::memcpy(row, current.data(), current.size());
    above.swap(current);
    return true;
}
