#pragma once

#include <SFML/Config.hpp>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <zlib.h>

// The rows of the kind of PNG the sheets are: 8 bits a sample, RGBA, not interlaced. Such
// a file's rows are its inflated bytes with each row's filter undone, and its pixels are
// exactly what any decoder gives. The general decoder undoes filters a byte at a time,
// which is most of a sheet's decoding; here they are undone a texel at a time.
class RgbaPngRows {
  public:
    // Reads the header from the file's start; isOpen() is false, and the file's position
    // undefined, when the file is not of this kind.
    explicit RgbaPngRows(std::FILE* file);
    ~RgbaPngRows();
    RgbaPngRows(const RgbaPngRows&) = delete;
    RgbaPngRows& operator=(const RgbaPngRows&) = delete;

    bool isOpen() const { return open; }
    unsigned width() const { return columns; }
    unsigned height() const { return rows; }
    // The next row into width() * 4 bytes; false when the file is broken.
    bool readRow(sf::Uint8* row);

  private:
    bool readHeader();
    bool nextPixelChunk();
    bool refillInput();
    bool inflateRows();

    std::FILE* file;
    z_stream stream{};
    // Open once the header is read and the stream set up.
    bool open = false;
    unsigned columns = 0;
    unsigned rows = 0;
    // Bytes of the current image data chunk not yet read.
    std::uint32_t chunkLeft = 0;
    bool inPixelChunks = false;
    bool chunksEnded = false;
    std::vector<std::uint8_t> input;
    // Rows as stored, each its filter byte, then its filtered bytes; the next to be read and
    // how many the batch holds.
    std::vector<std::uint8_t> stored;
    unsigned batchRows = 1;
    unsigned nextStored = 0;
    unsigned storedCount = 0;
    unsigned rowsRead = 0;
    // The row above (zeros above the first) and the row being made.
    std::vector<std::uint8_t> above;
    std::vector<std::uint8_t> current;
};
