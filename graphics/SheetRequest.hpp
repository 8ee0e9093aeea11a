#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <string>
#include <vector>

// A sheet file, the key colours made transparent in it and the rectangles drawn from it:
// requests alike share one decoding and one set of pages.
struct SheetRequest {
    std::string path;
    std::vector<sf::Color> keys;
    std::vector<sf::IntRect> rects;

    bool operator==(const SheetRequest& other) const {
        return path == other.path && keys == other.keys && rects == other.rects;
    }
    // Packed whole, so that any rectangle of it can be drawn.
    bool isWholePicture() const;
};
