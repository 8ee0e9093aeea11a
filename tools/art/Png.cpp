/*
 * Encodes a canvas into an 8-bit RGBA PNG file with libpng. It opens the file, creates the write
 * and info structs, writes the header, then writes each canvas row in turn and reports the outcome
 * as a bool.
 */
#include "tools/art/Png.hpp"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool writePng(const std::string& path, const Canvas& canvas) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp back to this point. The structs are freed and false is
    // returned, and the unique_ptr still closes the file on that return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    // Generation time matters more than file size: the fastest deflate level.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    static_assert(sizeof(Colour) == 4, "pixels are written as packed RGBA");
    for (int y = 0; y < canvas.height(); ++y) {
        // Rows lie width pixels apart in the canvas's pixel vector, so row y starts at y * width.
        // The static_assert lets that row be handed to libpng as packed bytes.
        const Colour* row = canvas.pixels().data() + static_cast<std::size_t>(y) * canvas.width();
        png_write_row(png, reinterpret_cast<png_const_bytep>(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
