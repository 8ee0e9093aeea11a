#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <memory>
#include <string>

class RgbaPngRows;

struct PngFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// PNG decoding to the same pixels as sf::Image::loadFromFile, several times faster.
// Nothing here prints: a file that cannot be decoded is left to SFML, which reads the
// other formats and reports the failure in its own words.

// False, with the image empty, when the file is missing, is not a PNG or is broken.
bool decodePng(const std::string& path, sf::Image& image);

// Reads a PNG one RGBA row at a time, top to bottom, so that its rows can be used
// while the rest is still being decoded.
class PngRowReader {
  public:
    explicit PngRowReader(const std::string& path);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // False when the file is missing, not a PNG, too large, or interlaced (its rows
    // do not come in order).
    bool isOpen() const { return open; }
    unsigned width() const { return columns; }
    unsigned height() const { return rows; }
    // Decodes the next row into width() * 4 bytes; false when the file is broken.
    bool readRow(sf::Uint8* row);

  private:
    std::unique_ptr<std::FILE, PngFileCloser> file;
    // The sheets' own kind of PNG is decoded directly; any other through the general decoder.
    std::unique_ptr<RgbaPngRows> direct;
    struct spng_ctx* context = nullptr;
    bool open = false;
    unsigned columns = 0;
    unsigned rows = 0;
};
