#pragma once

#include <SFML/Config.hpp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class RgbaPngRows;
class SpngRows;

// A picture file is outside input: its header may claim any size. What it may claim is
// bounded before anything is allocated for it. The largest sheet the game ships has about
// 60 million texels; a few times that is still a picture, more is a damaged file.
constexpr unsigned maxPictureSide = 16384;
constexpr std::uint64_t maxPictureTexels = std::uint64_t(128) << 20;

// Whether the bytes start with the PNG signature.
bool hasPngSignature(const std::uint8_t* bytes, std::size_t size);
// Whether the file exists and starts with the PNG signature.
bool isPngFile(const std::string& path);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A PNG's rows as RGBA, 8 bits a sample, one at a time from the top. The sheets' own kind
// (8-bit RGBA, not interlaced) is decoded directly, any other kind through libspng. Nothing
// here prints: failure() says why the file was refused, in words for SFML's message.
class PngRows {
  public:
    explicit PngRows(const std::string& path);
    // From bytes in memory, which must outlive the rows.
    PngRows(const std::uint8_t* bytes, std::size_t size);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // False when the file is missing, is not a PNG, claims a size beyond the limits, or
    // neither backend takes it.
    bool isOpen() const { return open; }
    unsigned width() const { return columns; }
    unsigned height() const { return rows; }
    // The next row into width() * 4 bytes; false when the file is broken there.
    bool readRow(sf::Uint8* row);
    const std::string& failure() const { return reason; }

  private:
    void openRows(std::uint64_t fileBytes);
    bool fail(const std::string& why);

    std::unique_ptr<std::FILE, FileCloser> file;
    std::unique_ptr<RgbaPngRows> direct;
    std::unique_ptr<SpngRows> general;
    bool open = false;
    unsigned columns = 0;
    unsigned rows = 0;
    unsigned rowsRead = 0;
    std::string reason;
};
