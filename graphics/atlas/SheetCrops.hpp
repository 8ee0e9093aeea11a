#pragma once

#include "graphics/atlas/SheetRects.hpp"

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

// What a sheet's rows were cut into, before any page exists: the pages' size depends on the
// GPU, which may not be known while the sheet is decoded.
struct SheetCrop {
    // In sheet texels; the pixels hold it and its ring, row by row.
    sf::IntRect shown;
    std::vector<sf::Uint8> pixels;
};

struct SheetCrops {
    sf::Vector2u sheetSize;
    // Identical crops are kept once.
    std::vector<SheetCrop> crops;
    // Each rectangle asked for, with its shown texels and its crop (-1 when it shows none).
    struct RectCrop {
        RectKey key;
        sf::IntRect shown;
        int crop;
    };
    std::vector<RectCrop> rects;
    // False, with why in words, when the file could not be read: nothing is drawn from it.
    bool readable = true;
    std::string failure;
};

// Crops of a file that could not be read, with why in words.
inline SheetCrops unreadableCrops(const std::string& why) {
    SheetCrops crops;
    crops.readable = false;
    crops.failure = why;
    return crops;
}
