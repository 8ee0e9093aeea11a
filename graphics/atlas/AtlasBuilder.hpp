#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// A big sheet is mostly transparent. Its atlas keeps only what the game can draw from it:
// each rectangle cropped to its texels that are not fully transparent, identical crops once,
// packed into pages no larger than a texture any GPU takes.

// Pages are at most this many texels on a side; tests make it smaller.
extern int atlasPageSide;

// A texture rectangle turned the right way round (mirrored rectangles have negative sizes).
sf::IntRect uprightRect(const sf::IntRect& rect);

using RectKey = std::tuple<int, int, int, int>;
RectKey rectKey(const sf::IntRect& rect);

// One tile of a rectangle's shown texels: `shown` is in sheet texels; its top-left texel lies
// at `at` on page `page`, with the ring of sheet texels around it.
struct AtlasPiece {
    int page = -1;
    sf::IntRect shown;
    sf::Vector2i at;
};

// Where an upright sheet rectangle's shown texels went: one piece, or several tiles when they
// are larger than a page. A rectangle that shows nothing has no pieces.
struct AtlasPlacement {
    sf::IntRect shown;
    std::vector<AtlasPiece> pieces;
};

// The rectangle that stands for the whole of a picture, whatever its size: a picture drawn
// from in many places is packed whole, and any rectangle of it drawn from its pieces.
const sf::IntRect wholePicture(0, 0, 1 << 20, 1 << 20);

struct AtlasPage {
    sf::Vector2u size;
    std::vector<sf::Uint8> pixels;
};

struct PackedPixels {
    sf::Vector2u sheetSize;
    std::vector<AtlasPage> pages;
    std::map<RectKey, AtlasPlacement> placements;
    // Rectangles that fit in no page, as "left,top widthxheight", for the error message.
    std::vector<std::string> unplaced;
    // False, with why in words, when the file could not be read: nothing is drawn from it.
    bool readable = true;
    std::string failure;
};

// Crops the rectangles as the sheet's rows arrive, top to bottom, holding only the rows
// that a rectangle still waiting for its last row needs; then packs the crops.
class AtlasBuilder {
  public:
    AtlasBuilder(sf::Vector2u sheetSize, const std::vector<sf::IntRect>& rects, int pageSide);

    // The next row of the sheet, width * 4 bytes of RGBA.
    void addRow(const sf::Uint8* row);
    // Rows the sheet lacks count as transparent.
    PackedPixels finish();

  private:
    struct Crop {
        sf::IntRect shown;
        std::vector<sf::Uint8> pixels;
    };

    static sf::Vector2i slotSize(const Crop& crop);
    int firstRowOf(const sf::IntRect& rect) const;
    int endRowOf(const sf::IntRect& rect) const;
    void cropRect(const sf::IntRect& rect);
    Crop cropOf(const sf::IntRect& shown) const;
    const sf::Uint8* texel(int x, int y) const;
    sf::IntRect shownPart(const sf::IntRect& rect) const;
    int cropIndex(Crop crop);
    void dropRowsAbove(int y);

    sf::Vector2u sheetSize;
    int pageSide;
    // Upright, inside the sheet, ordered by their bottom row.
    std::vector<sf::IntRect> pending;
    std::size_t nextPending = 0;
    std::multiset<int> waitingTops;
    std::deque<std::vector<sf::Uint8>> rows;
    int firstRow = 0;
    int rowsAdded = 0;
    std::vector<Crop> crops;
    std::multimap<std::size_t, int> cropsByHash;
    // Each piece of each rectangle, with the crop that holds its texels.
    struct RectCrop {
        RectKey key;
        sf::IntRect shown;
        int crop;
    };
    std::vector<RectCrop> cropOfRect;
    std::map<RectKey, sf::IntRect> shownOfRect;
    std::vector<RectKey> unplacedRects;
};

// Packs the whole of an image's rows, for sheets that cannot be decoded row by row.
PackedPixels packImage(const sf::Uint8* pixels, sf::Vector2u size,
                       const std::vector<sf::IntRect>& rects, int pageSide);
