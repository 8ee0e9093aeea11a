#pragma once

#include "graphics/atlas/PackedPixels.hpp"
#include "graphics/atlas/SheetCrops.hpp"

#include <SFML/Graphics/Rect.hpp>

// Pages are at most this many texels on a side, and no more than the GPU takes; tests make
// it smaller.
extern int atlasPageSide;

// Lays the crops out on pages of at most `pageSide` texels: a crop larger than a page goes in
// tiles that each keep their ring. A rectangle that fits in no page is left out whole.
PackedPixels layOut(const SheetCrops& crops, int pageSide);

// Crops and lays out the whole of an image's rows at once.
PackedPixels packImage(const sf::Uint8* pixels, sf::Vector2u size,
                       const std::vector<sf::IntRect>& rects, int pageSide);
