#pragma once

#include "graphics/atlas/SheetCrops.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <deque>
#include <map>
#include <set>
#include <vector>

// A big sheet is mostly transparent. Its atlas keeps only what the game can draw from it:
// each rectangle cropped to its texels that are not fully transparent, with their ring,
// identical crops once.

// Crops the rectangles as the sheet's rows arrive, top to bottom, holding only the rows
// that a rectangle still waiting for its last row needs.
class AtlasBuilder {
  public:
    AtlasBuilder(sf::Vector2u sheetSize, const std::vector<sf::IntRect>& rects);

    // The next row of the sheet, width * 4 bytes of RGBA.
    void addRow(const sf::Uint8* row);
    // Rows the sheet lacks count as transparent.
    SheetCrops finish();

  private:
    int firstRowOf(const sf::IntRect& rect) const;
    int endRowOf(const sf::IntRect& rect) const;
    void cropRect(const sf::IntRect& rect);
    SheetCrop cropOf(const sf::IntRect& shown) const;
    const sf::Uint8* texel(int x, int y) const;
    sf::IntRect shownPart(const sf::IntRect& rect) const;
    int cropIndex(SheetCrop crop);
    void dropRowsAbove(int y);

    sf::Vector2u sheetSize;
    // Upright, inside the sheet, ordered by their bottom row.
    std::vector<sf::IntRect> pending;
    std::size_t nextPending = 0;
    std::multiset<int> waitingTops;
    std::deque<std::vector<sf::Uint8>> rows;
    int firstRow = 0;
    int rowsAdded = 0;
    SheetCrops cropped;
    std::multimap<std::size_t, int> cropsByHash;
};

// Crops the whole of an image's rows at once.
SheetCrops cropImage(const sf::Uint8* pixels, sf::Vector2u size,
                     const std::vector<sf::IntRect>& rects);
