#include "graphics/png/DecodePng.hpp"

#include "graphics/png/PngRows.hpp"

namespace {

bool readInto(PngRows& rows, sf::Image& image) {
    if (!rows.isOpen())
        return false;
    image.create(rows.width(), rows.height());
    auto* pixels = const_cast<sf::Uint8*>(image.getPixelsPtr());
    for (unsigned y = 0; y < rows.height(); ++y)
        if (!rows.readRow(pixels + std::size_t(y) * rows.width() * 4))
            return false;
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
