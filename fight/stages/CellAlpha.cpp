/*
 * Measures a cell's alpha on an image in memory. measureCell first checks that the cell lies
 * wholly on the image. It then asks shownPart for the bounds of the visible texels over the cell
 * and its crop ring, moved into cell coordinates, and finally finds the longest run of fully
 * opaque rows. A cell off the sheet keeps the default: shown over the cell plus one texel each
 * side, with no opaque rows.
 */
#include "fight/stages/CellAlpha.hpp"

#include "graphics/atlas/SheetRects.hpp"
#include "graphics/atlas/ShownPart.hpp"

#include <algorithm>

namespace {

bool liesOnSheet(const sf::Image& sheet, const sf::IntRect& cell) {
    const sf::Vector2u size = sheet.getSize();
    return cell.left >= 0 && cell.top >= 0 && cell.width > 0 && cell.height > 0 &&
           cell.left + cell.width <= static_cast<int>(size.x) &&
           cell.top + cell.height <= static_cast<int>(size.y);
}

const sf::Uint8* rowOf(const sf::Image& sheet, int y) {
    if (y < 0 || y >= static_cast<int>(sheet.getSize().y))
        return nullptr;
    // sf::Image packs rows of four-byte RGBA texels with no padding.
    return sheet.getPixelsPtr() + std::size_t(y) * sheet.getSize().x * 4;
}

bool opaqueRow(const sf::Image& sheet, const sf::IntRect& cell, int y) {
    const sf::Uint8* row = rowOf(sheet, cell.top + y);
    // Byte 3 of each texel is alpha, and a single texel below 255 rules the row out.
    for (int x = cell.left; x < cell.left + cell.width; ++x)
        if (row[std::size_t(x) * 4 + 3] != 255)
            return false;
    return true;
}

// The longest run of fully opaque rows.
void measureOpaqueRows(const sf::Image& sheet, CellAlpha& alpha) {
    // runTop is where the current opaque run began. A run replaces the best only when it is
    // strictly longer, so ties keep the upper one. For example, rows opaque, clear, opaque, opaque
    // give opaqueTop 2 and opaqueBottom 4.
    int runTop = 0;
    for (int y = 0; y < alpha.cell.height; ++y) {
        if (!opaqueRow(sheet, alpha.cell, y))
            runTop = y + 1;
        else if (y + 1 - runTop > alpha.opaqueBottom - alpha.opaqueTop) {
            alpha.opaqueTop = runTop;
            alpha.opaqueBottom = y + 1;
        }
    }
}

} // namespace

CellAlpha measureCell(const sf::Image& sheet, const sf::IntRect& cell) {
    CellAlpha alpha{cell, {-1, -1, cell.width + 2, cell.height + 2}};
    if (!liesOnSheet(sheet, cell))
        return alpha;
    // Rounding at a shape's edge can read the sheet's texels just outside its cell, as the
    // crop's ring holds them, so the shown texels are looked for there too.
    const sf::IntRect around(cell.left - cropRing, cell.top - cropRing, cell.width + 2 * cropRing,
                             cell.height + 2 * cropRing);
    const sf::IntRect shown =
        shownPart([&](int y) { return rowOf(sheet, y); }, sheet.getSize(), around);
    // A zero width from shownPart means no texel is visible, so shown is empty.
    alpha.shown = shown.width == 0 ? sf::IntRect()
                                   : sf::IntRect(shown.left - cell.left, shown.top - cell.top,
                                                 shown.width, shown.height);
    measureOpaqueRows(sheet, alpha);
    return alpha;
}
