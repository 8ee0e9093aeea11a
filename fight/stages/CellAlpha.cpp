#include "fight/stages/CellAlpha.hpp"

#include <algorithm>

namespace {

bool liesOnSheet(const sf::Image& sheet, const sf::IntRect& cell) {
    const sf::Vector2u size = sheet.getSize();
    return cell.left >= 0 && cell.top >= 0 && cell.width > 0 && cell.height > 0 &&
           cell.left + cell.width <= static_cast<int>(size.x) &&
           cell.top + cell.height <= static_cast<int>(size.y);
}

sf::Uint8 alphaAt(const sf::Image& sheet, int x, int y) {
    const std::size_t index = static_cast<std::size_t>(y) * sheet.getSize().x + x;
    return sheet.getPixelsPtr()[index * 4 + 3];
}

} // namespace

CellAlpha measureCell(const sf::Image& sheet, const sf::IntRect& cell) {
    CellAlpha alpha{cell, {-1, -1, cell.width + 2, cell.height + 2}};
    if (!liesOnSheet(sheet, cell))
        return alpha;
    // Rounding at a shape's edge can read the sheet's texels just outside its cell, so the
    // shown texels are looked for one texel beyond it.
    const int top = std::max(cell.top - 1, 0) - cell.top;
    const int bottom =
        std::min(cell.top + cell.height + 1, static_cast<int>(sheet.getSize().y)) - cell.top;
    const int left = std::max(cell.left - 1, 0) - cell.left;
    const int right =
        std::min(cell.left + cell.width + 1, static_cast<int>(sheet.getSize().x)) - cell.left;
    sf::Vector2i shownMin(right, bottom), shownMax(left, top);
    int runTop = 0;
    for (int y = top; y < bottom; ++y) {
        bool opaqueRow = y >= 0 && y < cell.height;
        for (int x = left; x < right; ++x) {
            const sf::Uint8 a = alphaAt(sheet, cell.left + x, cell.top + y);
            if (x >= 0 && x < cell.width)
                opaqueRow = opaqueRow && a == 255;
            if (a > 0) {
                shownMin = {std::min(shownMin.x, x), std::min(shownMin.y, y)};
                shownMax = {std::max(shownMax.x, x + 1), y + 1};
            }
        }
        if (!opaqueRow)
            runTop = y + 1;
        else if (y + 1 - runTop > alpha.opaqueBottom - alpha.opaqueTop) {
            alpha.opaqueTop = runTop;
            alpha.opaqueBottom = y + 1;
        }
    }
    const bool anyShown = shownMin.x < shownMax.x;
    alpha.shown = anyShown ? sf::IntRect(shownMin, shownMax - shownMin) : sf::IntRect();
    return alpha;
}
