/*
 * Streams a PNG row by row into an AtlasBuilder, blanking key colours in each row before adding
 * it, then lays the crops out on pages. A file that fails to open or to yield a row gives
 * unreadable crops with the reader's reason.
 */
#include "graphics/atlas/PackPngRows.hpp"

#include "graphics/KeyColours.hpp"
#include "graphics/atlas/AtlasBuilder.hpp"
#include "graphics/atlas/AtlasLayout.hpp"
#include "graphics/png/PngRows.hpp"

SheetCrops cropPngRows(PngRows& rows, const std::vector<sf::Color>& keys,
                       const std::vector<sf::IntRect>& rects) {
    if (!rows.isOpen())
        return unreadableCrops(rows.failure());
    AtlasBuilder builder({rows.width(), rows.height()}, rects);
    std::vector<sf::Uint8> row(std::size_t(rows.width()) * 4);
    for (unsigned y = 0; y < rows.height(); ++y) {
        if (!rows.readRow(row.data()))
            return unreadableCrops(rows.failure());
        maskKeyColours(row.data(), rows.width(), keys);
        builder.addRow(row.data());
    }
    return builder.finish();
}

PackedPixels packPngRows(PngRows& rows, const std::vector<sf::Color>& keys,
                         const std::vector<sf::IntRect>& rects, int pageSide) {
    return layOut(cropPngRows(rows, keys, rects), pageSide);
}
