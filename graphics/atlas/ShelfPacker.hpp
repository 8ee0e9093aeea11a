#pragma once

#include <SFML/System/Vector2.hpp>
#include <vector>

// Slots on shelves, page after page; slots given tallest first waste least.
class ShelfPacker {
  public:
    explicit ShelfPacker(int side) : side(side) {}

    // The page and the top-left of the slot; false when the slot fits in no page.
    bool place(sf::Vector2i slot, int& page, sf::Vector2i& at);
    // Each page's used size.
    const std::vector<sf::Vector2i>& pageSizes() const { return used; }

  private:
    int side;
    std::vector<sf::Vector2i> used;
    int x = 0;
    int shelfTop = 0;
    int shelfHeight = 0;
};
