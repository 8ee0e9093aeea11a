#include "graphics/atlas/PackPngRows.hpp"

#include "graphics/KeyColours.hpp"
#include "graphics/png/PngRows.hpp"

namespace {

PackedPixels unreadable(const std::string& why) {
    PackedPixels packed;
    packed.readable = false;
    packed.failure = why;
    return packed;
}

} // namespace

PackedPixels packPngRows(PngRows& rows, const std::vector<sf::Color>& keys,
                         const std::vector<sf::IntRect>& rects, int pageSide) {
    if (!rows.isOpen())
        return unreadable(rows.failure());
    AtlasBuilder builder({rows.width(), rows.height()}, rects, pageSide);
    std::vector<sf::Uint8> row(std::size_t(rows.width()) * 4);
    for (unsigned y = 0; y < rows.height(); ++y) {
        if (!rows.readRow(row.data()))
            return unreadable(rows.failure());
        maskKeyColours(row.data(), rows.width(), keys);
        builder.addRow(row.data());
    }
    return builder.finish();
}
