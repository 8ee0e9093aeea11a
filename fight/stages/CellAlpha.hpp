#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

// Where a sheet cell lets what lies under it show and where it hides it, in texels from the
// cell's top-left corner.
struct CellAlpha {
    sf::IntRect cell;
    // The smallest rectangle holding every texel that is not fully transparent, the ring of
    // texels around the cell included; empty if none is.
    sf::IntRect shown;
    // The longest run of rows, [opaqueTop, opaqueBottom), in which every texel is fully opaque.
    int opaqueTop = 0;
    int opaqueBottom = 0;
};

// A cell reaching past the sheet's edge is taken as shown everywhere and opaque nowhere.
CellAlpha measureCell(const sf::Image& sheet, const sf::IntRect& cell);
