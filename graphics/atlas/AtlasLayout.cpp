#include "graphics/atlas/AtlasLayout.hpp"

#include "graphics/atlas/AtlasBuilder.hpp"
#include "graphics/atlas/ShelfPacker.hpp"

#include <algorithm>
#include <cstring>
#include <numeric>

int atlasPageSide = 4096;

namespace {

// A tile of a crop: its shown texels, and where its own ring starts within the crop.
struct Tile {
    int crop;
    sf::IntRect shown;
    sf::Vector2i fromCrop;
};

sf::Vector2i slotOf(const sf::IntRect& shown) {
    return {shown.width + 2 * cropRing, shown.height + 2 * cropRing};
}

// The crop's own ring holds every tile's ring: a tile's is the crop's texels beside it.
void cutTiles(const SheetCrop& crop, int index, int tileSide, std::vector<Tile>& tiles) {
    const sf::IntRect& shown = crop.shown;
    for (int top = shown.top; top < shown.top + shown.height; top += tileSide)
        for (int left = shown.left; left < shown.left + shown.width; left += tileSide)
            tiles.push_back({index,
                             {left, top, std::min(tileSide, shown.left + shown.width - left),
                              std::min(tileSide, shown.top + shown.height - top)},
                             {left - shown.left, top - shown.top}});
}

void copyTile(const SheetCrop& crop, const Tile& tile, AtlasPage& page, sf::Vector2i at) {
    const sf::Vector2i slot = slotOf(tile.shown);
    const std::size_t cropWidth = std::size_t(crop.shown.width + 2 * cropRing);
    for (int y = 0; y < slot.y; ++y)
        std::memcpy(&page.pixels[(std::size_t(at.y + y) * page.size.x + at.x) * 4],
                    &crop.pixels[((tile.fromCrop.y + y) * cropWidth + tile.fromCrop.x) * 4],
                    std::size_t(slot.x) * 4);
}

} // namespace

PackedPixels layOut(const SheetCrops& crops, int pageSide) {
    PackedPixels packed;
    packed.sheetSize = crops.sheetSize;
    packed.readable = crops.readable;
    packed.failure = crops.failure;
    // A page too small for a texel and its ring holds nothing.
    const int tileSide = pageSide - 2 * cropRing;
    std::vector<Tile> tiles;
    for (std::size_t i = 0; tileSide > 0 && i < crops.crops.size(); ++i)
        cutTiles(crops.crops[i], static_cast<int>(i), tileSide, tiles);

    std::vector<int> order(tiles.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return tiles[a].shown.height > tiles[b].shown.height; });
    ShelfPacker packer(pageSide);
    std::vector<int> pageOf(tiles.size(), -1);
    std::vector<sf::Vector2i> atOf(tiles.size());
    for (const int i : order)
        if (!packer.place(slotOf(tiles[i].shown), pageOf[i], atOf[i]))
            pageOf[i] = -1;
    for (const sf::Vector2i& size : packer.pageSizes())
        packed.pages.push_back(
            {sf::Vector2u(size), std::vector<sf::Uint8>(std::size_t(size.x) * size.y * 4, 0)});
    for (const int i : order)
        if (pageOf[i] >= 0)
            copyTile(crops.crops[tiles[i].crop], tiles[i], packed.pages[pageOf[i]], atOf[i]);

    // Which tiles each crop became, and whether all of them found a page.
    std::vector<std::vector<AtlasPiece>> piecesOf(crops.crops.size());
    std::vector<bool> whole(crops.crops.size(), tileSide > 0);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (pageOf[i] < 0)
            whole[tiles[i].crop] = false;
        else
            piecesOf[tiles[i].crop].push_back(
                {pageOf[i], tiles[i].shown, atOf[i] + sf::Vector2i(cropRing, cropRing)});
    }
    // A duplicate shows its first copy's texels at its own place on the sheet; a rectangle
    // that fits in no page is not drawn at all, rather than in part.
    for (const SheetCrops::RectCrop& rect : crops.rects) {
        if (rect.crop >= 0 && !whole[rect.crop]) {
            packed.unplaced.push_back(describe(rect.key));
            continue;
        }
        AtlasPlacement& placed = packed.placements[rect.key];
        placed.shown = rect.shown;
        if (rect.crop < 0)
            continue;
        const sf::Vector2i shift(rect.shown.left - crops.crops[rect.crop].shown.left,
                                 rect.shown.top - crops.crops[rect.crop].shown.top);
        for (AtlasPiece piece : piecesOf[rect.crop]) {
            piece.shown.left += shift.x;
            piece.shown.top += shift.y;
            placed.pieces.push_back(piece);
        }
    }
    return packed;
}

PackedPixels packImage(const sf::Uint8* pixels, sf::Vector2u size,
                       const std::vector<sf::IntRect>& rects, int pageSide) {
    return layOut(cropImage(pixels, size, rects), pageSide);
}
