#include "graphics/PngDecoder.hpp"

#include "graphics/RgbaPngRows.hpp"

#include <spng.h>

#include <climits>

namespace {

// SFML's own decoder refuses pictures of 2 GB or more; so do we, and leave those to it.
bool fitsSfmlLimit(const spng_ihdr& header) {
    return static_cast<unsigned long long>(header.width) * header.height * 4 <= INT_MAX;
}

// Opens the context on the file and reads the header; null when that fails.
spng_ctx* openContext(std::FILE* file, spng_ihdr& header) {
    if (!file) {
        return nullptr;
    }
    spng_ctx* context = spng_ctx_new(0);
    if (!context) {
        return nullptr;
    }
    // SFML's decoder does not check chunk checksums either: a file it shows, we show.
    spng_set_crc_action(context, SPNG_CRC_USE, SPNG_CRC_USE);
    spng_set_png_file(context, file);
    if (spng_get_ihdr(context, &header) != 0 || !fitsSfmlLimit(header)) {
        spng_ctx_free(context);
        return nullptr;
    }
    return context;
}

struct ContextFreer {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

bool decodeRows(RgbaPngRows& rows, sf::Image& image) {
    image.create(rows.width(), rows.height());
    auto* pixels = const_cast<sf::Uint8*>(image.getPixelsPtr());
    for (unsigned y = 0; y < rows.height(); ++y)
        if (!rows.readRow(pixels + std::size_t(y) * rows.width() * 4))
            return false;
    return true;
}

bool decodeInto(const std::string& path, sf::Image& image) {
    const std::unique_ptr<std::FILE, PngFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    RgbaPngRows direct(file.get());
    if (direct.isOpen())
        return decodeRows(direct, image);
    std::rewind(file.get());
    spng_ihdr header;
    const std::unique_ptr<spng_ctx, ContextFreer> context(openContext(file.get(), header));
    std::size_t size = 0;
    if (!context || spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0) {
        return false;
    }
    image.create(header.width, header.height);
    // Decoded in place: a second buffer would double the peak memory.
    auto* pixels = const_cast<sf::Uint8*>(image.getPixelsPtr());
    return spng_decode_image(context.get(), pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
}

} // namespace

bool decodePng(const std::string& path, sf::Image& image) {
    if (decodeInto(path, image)) {
        return true;
    }
    image = sf::Image();
    return false;
}

PngRowReader::PngRowReader(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {
    if (!file)
        return;
    direct = std::make_unique<RgbaPngRows>(file.get());
    if (direct->isOpen()) {
        open = true;
        columns = direct->width();
        rows = direct->height();
        return;
    }
    direct.reset();
    std::rewind(file.get());
    spng_ihdr header;
    context = openContext(file.get(), header);
    open = context && header.interlace_method == SPNG_INTERLACE_NONE &&
           spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA8,
                             SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) == 0;
    if (open) {
        columns = header.width;
        rows = header.height;
    }
}

PngRowReader::~PngRowReader() {
    spng_ctx_free(context);
}

bool PngRowReader::readRow(sf::Uint8* row) {
    if (direct)
        return direct->readRow(row);
    // The last row reports the end of the image instead of success.
    const int result = spng_decode_row(context, row, std::size_t(columns) * 4);
    return result == 0 || result == SPNG_EOI;
}
