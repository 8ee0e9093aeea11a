/*
 * Turns texture rectangles upright, keys and describes them, and clips an upright rectangle to its
 * shown texels. uprightRect moves the left or top edge by a negative size and then negates that
 * size: left 10 with width -4 becomes left 6 with width 4.
 */
#include "graphics/atlas/SheetRects.hpp"

#include <sstream>

sf::IntRect uprightRect(const sf::IntRect& rect) {
    sf::IntRect upright = rect;
    if (upright.width < 0) {
        upright.left += upright.width;
        upright.width = -upright.width;
    }
    if (upright.height < 0) {
        upright.top += upright.height;
        upright.height = -upright.height;
    }
    return upright;
}

RectKey rectKey(const sf::IntRect& rect) {
    const sf::IntRect upright = uprightRect(rect);
    return {upright.left, upright.top, upright.width, upright.height};
}

std::string describe(const RectKey& key) {
    std::ostringstream text;
    text << std::get<0>(key) << "," << std::get<1>(key) << " " << std::get<2>(key) << "x"
         << std::get<3>(key);
    return text.str();
}

sf::IntRect drawnTexels(const sf::IntRect& upright, const sf::IntRect& shown) {
    sf::IntRect drawn;
    upright.intersects(shown, drawn);
    return drawn;
}
