/*
 * Every draw of the game passes through drawOnScreen, which first shows the drawable to the
 * watcher, if set. A shape whose texture is not a packed sheet's goes straight to SFML; with
 * drawWholeSheets it is redrawn from the sheet's whole texture; once the sheet is finished with
 * readable pages, each atlas piece covering its texture rect is drawn as its own quad from its
 * page.
 */
#include "graphics/Drawing.hpp"

#include "graphics/PackedSheet.hpp"
#include "graphics/atlas/SheetRects.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Vertex.hpp>

DrawWatcher drawWatcher = nullptr;

namespace {

// The inverse of SFML's texture mapping of a shape: sheet texel to local position.
float localAt(float texel, int rectStart, int rectSize, float boundsSize) {
    // Rect left 100, width 50, on a shape 200 wide: texel 125 lands at 25 / 50 * 200 = 100.
    return static_cast<float>(texel - rectStart) / static_cast<float>(rectSize) * boundsSize;
}

// A piece's share of the drawn texels: where its tile meets them.
sf::IntRect pieceArea(const AtlasPiece& piece, const sf::IntRect& drawn) {
    sf::IntRect area;
    // With no overlap SFML leaves the area all zero, which drawFromAtlas skips.
    piece.shown.intersects(drawn, area);
    return area;
}

void drawPiece(sf::RenderTarget& target, const sf::RectangleShape& shape, const sf::Texture& page,
               const AtlasPiece& piece, const sf::IntRect& texels) {
    const sf::IntRect rect = shape.getTextureRect();
    const sf::Vector2f size = shape.getSize();
    // Adding this to a sheet texel gives the texel on the page where the piece was placed.
    const sf::Vector2f pageAt(piece.at - sf::Vector2i(piece.shown.left, piece.shown.top));
    sf::Vertex quad[4];
    for (int corner = 0; corner < 4; ++corner) {
        // Corners run top-left, top-right, bottom-left, bottom-right, the order a triangle strip
        // needs for one quad.
        const float x = static_cast<float>(texels.left + (corner % 2) * texels.width);
        const float y = static_cast<float>(texels.top + (corner / 2) * texels.height);
        quad[corner] = sf::Vertex(
            {localAt(x, rect.left, rect.width, size.x), localAt(y, rect.top, rect.height, size.y)},
            shape.getFillColor(), {x + pageAt.x, y + pageAt.y});
    }
    // Positions are local, so the shape's own transform places, scales and rotates the quad as it
    // would the shape.
    sf::RenderStates states(shape.getTransform());
    states.texture = &page;
    target.draw(quad, 4, sf::TriangleStrip, states);
}

void drawFromAtlas(sf::RenderTarget& target, const sf::RectangleShape& shape, PackedSheet& sheet) {
    const sf::IntRect rect = shape.getTextureRect();
    const AtlasPlacement* placed = sheet.placementOf(rect);
    // No placement for the rect, or an empty rect, draws no fill, but an outline is still drawn.
    if (placed != nullptr && rect.width != 0 && rect.height != 0) {
        const sf::IntRect drawn = drawnTexels(uprightRect(rect), placed->shown);
        for (const AtlasPiece& piece : placed->pieces) {
            const sf::IntRect texels = pieceArea(piece, drawn);
            if (texels.width > 0 && texels.height > 0)
                drawPiece(target, shape, sheet.page(piece.page), piece, texels);
        }
    }
    if (shape.getOutlineThickness() != 0.f) {
        // The outline is untextured; drawn over a transparent fill it changes only its own pixels.
        sf::RectangleShape outline(shape);
        outline.setTexture(nullptr);
        outline.setFillColor(sf::Color::Transparent);
        target.draw(outline);
    }
}

} // namespace

void drawOnScreen(sf::RenderTarget& target, const sf::RectangleShape& shape) {
    if (drawWatcher)
        drawWatcher(shape);
    PackedSheet* sheet = packedSheetOf(shape.getTexture());
    if (sheet == nullptr) {
        target.draw(shape);
    } else if (drawWholeSheets && sheet->wholeSheet() != nullptr) {
        sf::RectangleShape fromWhole(shape);
        fromWhole.setTexture(sheet->wholeSheet());
        target.draw(fromWhole);
    } else if (sheet->isFinished() && sheet->sheetPages()->readable()) {
        drawFromAtlas(target, shape, *sheet);
    } else if (sheet->isFinished()) {
        // An unreadable sheet leaves its texture empty, drawn as SFML draws one.
        target.draw(shape);
    }
}

void drawOnScreen(sf::RenderTarget& target, const sf::Text& text) {
    if (drawWatcher)
        drawWatcher(text);
    target.draw(text);
}
