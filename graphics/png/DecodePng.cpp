#include "graphics/png/DecodePng.hpp"

#include "graphics/png/PngRows.hpp"

#include <vector>

namespace {

// The pixels grow as the rows arrive, so that a header claiming more than the file holds
// costs no more than what the file holds.
bool readInto(PngRows& rows, sf::Image& image) {
    if (!rows.isOpen())
        return false;
    const std::size_t rowBytes = std::size_t(rows.width()) * 4;
    std::vector<sf::Uint8> pixels;
    for (unsigned y = 0; y < rows.height(); ++y) {
        pixels.resize(pixels.size() + rowBytes);
        if (!rows.readRow(pixels.data() + pixels.size() - rowBytes))
            return false;
    }
    image.create(rows.width(), rows.height(), pixels.data());
    return true;
}

} // namespace

bool decodePng(const std::string& path, sf::Image& image, std::string* failure) {
    PngRows rows(path);
    if (readInto(rows, image))
        return true;
    image = sf::Image();
    if (failure)
        *failure = rows.failure();
    return false;
}
