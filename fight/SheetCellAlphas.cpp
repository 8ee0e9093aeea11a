/*
 * Caches the alpha measurements of sheet cells, keyed by the texture's address and the cell's four
 * edges. On a miss, readBack draws the cell with a one-texel ring into one reused render texture,
 * copies that back to an image and measures it with measureCell. Entries are never dropped, so a
 * key by address only means the same sheet while that texture outlives the cache.
 */
#include "fight/SheetCellAlphas.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <algorithm>

const CellAlpha& SheetCellAlphas::of(const sf::Texture& sheet, const sf::IntRect& cell) {
    const Key key(&sheet, cell.left, cell.top, cell.width, cell.height);
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    // std::map keeps references to its existing entries valid when it inserts, so references
    // handed out earlier survive later misses.
    return known.emplace(key, readBack(sheet, cell)).first->second;
}

// The cell and the ring of texels around it that lies on the sheet, copied texel for texel.
CellAlpha SheetCellAlphas::readBack(const sf::Texture& sheet, const sf::IntRect& cell) {
    const sf::Vector2i size(sheet.getSize());
    const int left = std::max(cell.left - 1, 0);
    const int top = std::max(cell.top - 1, 0);
    const int right = std::min(cell.left + cell.width + 1, size.x);
    const int bottom = std::min(cell.top + cell.height + 1, size.y);
    const sf::Vector2u probeSize(std::max(right - left, 0), std::max(bottom - top, 0));
    // The probe is recreated only when the size changes. An empty ring or a failed create is
    // measured against an empty image, which yields the shown-everywhere, opaque-nowhere default.
    const bool readable = probeSize.x > 0 && probeSize.y > 0 &&
                          (probe.getSize() == probeSize || probe.create(probeSize.x, probeSize.y));
    if (!readable)
        return measureCell(sf::Image(), cell);
    probe.clear(sf::Color::Transparent);
    // BlendNone writes the sheet's alpha as it is instead of blending over the transparent clear,
    // so the measured alpha is the sheet's own.
    probe.draw(sf::Sprite(sheet, {left, top, right - left, bottom - top}), sf::BlendNone);
    probe.display();
    CellAlpha alpha = measureCell(probe.getTexture().copyToImage(),
                                  {cell.left - left, cell.top - top, cell.width, cell.height});
    alpha.cell = cell;
    return alpha;
}
