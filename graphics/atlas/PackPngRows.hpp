#pragma once

#include "graphics/atlas/AtlasBuilder.hpp"

#include <SFML/Graphics/Color.hpp>

class PngRows;

// The one way from a PNG's rows to pages: each row masked with the key colours as it
// arrives, then cropped into the rectangles. A file refused or broken part way is unreadable.
PackedPixels packPngRows(PngRows& rows, const std::vector<sf::Color>& keys,
                         const std::vector<sf::IntRect>& rects, int pageSide);
