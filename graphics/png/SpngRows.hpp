#pragma once

#include <SFML/Config.hpp>
#include <cstdio>
#include <string>
#include <vector>

struct spng_ctx;

// Every kind of PNG that is not the sheets' own, through libspng. Rows of an interlaced
// file do not come in order, so such a file is decoded whole first.
class SpngRows {
  public:
    explicit SpngRows(std::FILE* file);
    ~SpngRows();
    SpngRows(const SpngRows&) = delete;
    SpngRows& operator=(const SpngRows&) = delete;

    bool isOpen() const { return open; }
    unsigned width() const { return columns; }
    unsigned height() const { return rows; }
    // The next row into width() * 4 bytes; false when the file is broken there.
    bool readRow(sf::Uint8* row);
    const std::string& failure() const { return reason; }

  private:
    bool fail(int error);
    bool decodeInterlaced();

    spng_ctx* context = nullptr;
    bool open = false;
    unsigned columns = 0;
    unsigned rows = 0;
    unsigned rowsRead = 0;
    std::vector<sf::Uint8> interlaced;
    std::string reason;
};
