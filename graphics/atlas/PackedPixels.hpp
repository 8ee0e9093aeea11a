#pragma once

#include "graphics/atlas/SheetRects.hpp"

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>
#include <map>
#include <string>
#include <vector>

// One tile of a rectangle's shown texels: `shown` is in sheet texels; its top-left texel lies
// at `at` on page `page`, with the ring of sheet texels around it.
struct AtlasPiece {
    int page = -1;
    sf::IntRect shown;
    sf::Vector2i at;
};

// Where an upright sheet rectangle's shown texels went: one piece, or several tiles when they
// are larger than a page. A rectangle that shows nothing has no pieces.
struct AtlasPlacement {
    sf::IntRect shown;
    std::vector<AtlasPiece> pieces;
};

struct AtlasPage {
    sf::Vector2u size;
    std::vector<sf::Uint8> pixels;
};

struct PackedPixels {
    sf::Vector2u sheetSize;
    std::vector<AtlasPage> pages;
    std::map<RectKey, AtlasPlacement> placements;
    // Rectangles that fit in no page, as "left,top widthxheight", for the error message.
    std::vector<std::string> unplaced;
    bool readable = true;
    std::string failure;
};
