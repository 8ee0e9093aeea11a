#pragma once

#include "graphics/atlas/PackedPixels.hpp"
#include "graphics/atlas/SheetCrops.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

class PngRows;

// The one way from a PNG's rows to crops: each row masked with the key colours as it
// arrives, then cut into the rectangles. A file refused or broken part way is unreadable.
SheetCrops cropPngRows(PngRows& rows, const std::vector<sf::Color>& keys,
                       const std::vector<sf::IntRect>& rects);

// The crops laid out on pages of at most `pageSide` texels.
PackedPixels packPngRows(PngRows& rows, const std::vector<sf::Color>& keys,
                         const std::vector<sf::IntRect>& rects, int pageSide);
