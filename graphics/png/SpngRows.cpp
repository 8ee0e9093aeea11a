#include "graphics/png/SpngRows.hpp"

#include "graphics/png/PngRows.hpp"

#include <cstring>
#include <spng.h>

namespace {

// A text or colour-profile chunk can inflate without bound; a picture's own never needs this.
constexpr std::size_t chunkSizeLimit = std::size_t(8) << 20;
constexpr std::size_t chunkCacheLimit = std::size_t(32) << 20;

} // namespace

SpngRows::SpngRows(std::FILE* file) : context(spng_ctx_new(0)) {
    if (!context) {
        reason = "Out of memory";
        return;
    }
    // SFML's decoder does not check chunk checksums either: a file it shows, we show.
    spng_set_crc_action(context, SPNG_CRC_USE, SPNG_CRC_USE);
    spng_set_image_limits(context, maxPictureSide, maxPictureSide);
    spng_set_chunk_limits(context, chunkSizeLimit, chunkCacheLimit);
    spng_ihdr header;
    int error = spng_set_png_file(context, file);
    if (error == 0)
        error = spng_get_ihdr(context, &header);
    if (error != 0) {
        fail(error);
        return;
    }
    columns = header.width;
    rows = header.height;
    if (header.interlace_method != SPNG_INTERLACE_NONE) {
        open = decodeInterlaced();
        return;
    }
    error = spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA8,
                              SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    open = error == 0 || fail(error);
}

SpngRows::~SpngRows() {
    spng_ctx_free(context);
}

bool SpngRows::fail(int error) {
    reason = spng_strerror(error);
    return false;
}

// The header's size was bounded by the caller against the limits and the file's length.
bool SpngRows::decodeInterlaced() {
    std::size_t bytes = 0;
    int error = spng_decoded_image_size(context, SPNG_FMT_RGBA8, &bytes);
    if (error != 0)
        return fail(error);
    interlaced.resize(bytes);
    error = spng_decode_image(context, interlaced.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (error != 0) {
        interlaced = {};
        return fail(error);
    }
    return true;
}

bool SpngRows::readRow(sf::Uint8* row) {
    if (!open || rowsRead == rows)
        return false;
    const std::size_t bytes = std::size_t(columns) * 4;
    if (!interlaced.empty()) {
        std::memcpy(row, interlaced.data() + rowsRead * bytes, bytes);
        if (++rowsRead == rows)
            interlaced = {};
        return true;
    }
    // The last row reports the end of the image instead of success.
    const int error = spng_decode_row(context, row, bytes);
    if (error != 0 && error != SPNG_EOI)
        return fail(error);
    ++rowsRead;
    return true;
}
