#include "graphics/atlas/SheetRects.hpp"

#include <algorithm>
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
    const int left = std::max(upright.left, shown.left - cropRing);
    const int top = std::max(upright.top, shown.top - cropRing);
    const int right = std::min(upright.left + upright.width, shown.left + shown.width + cropRing);
    const int bottom = std::min(upright.top + upright.height, shown.top + shown.height + cropRing);
    return {left, top, right - left, bottom - top};
}
