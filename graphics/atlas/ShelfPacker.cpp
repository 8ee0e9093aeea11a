#include "graphics/atlas/ShelfPacker.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// Enough pages for any sheet of the game many times over; past them a sheet is surely wrong.
constexpr std::size_t maxPages = 64;

} // namespace

bool ShelfPacker::place(sf::Vector2i slot, int& page, sf::Vector2i& at) {
    if (slot.x > side || slot.y > side)
        return false;
    if (used.empty() || x + slot.x > side) {
        shelfTop += shelfHeight;
        x = 0;
        shelfHeight = 0;
    }
    if (used.empty() || shelfTop + slot.y > side) {
        if (used.size() == maxPages)
            return false;
        used.emplace_back(0, 0);
        shelfTop = 0;
        shelfHeight = 0;
        x = 0;
    }
    page = static_cast<int>(used.size()) - 1;
    at = {x, shelfTop};
    x += slot.x;
    shelfHeight = std::max(shelfHeight, slot.y);
    used.back().x = std::max(used.back().x, x);
    used.back().y = std::max(used.back().y, shelfTop + slot.y);
    return true;
}
