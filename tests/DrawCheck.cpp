/*
 * Checks every textured shape and sprite the game draws. The constructor installs a free function
 * as drawWatcher, so each draw reaches watch on the live DrawCheck, which takes the texture and
 * rectangle and passes them to check. check records the rectangle per drawable and per texture.
 * Only the first time a texture shows a rectangle is that rectangle tested: against the packed
 * sheet's atlas, or against the texture's bounds and an alpha mask read on first need. Facts are
 * keyed by texture address and reset when its native handle or size changes.
 */
#include "DrawCheck.hpp"

#include "graphics/PackedSheet.hpp"

#include "graphics/Drawing.hpp"

#include <SFML/OpenGL.hpp>
#include <algorithm>
#include <sstream>

namespace {

// The DrawCheck the draw seam reports to. A second one constructed replaces it, and either
// destructor clears it.
DrawCheck* activeCheck = nullptr;

// Plain function handed to drawWatcher; it needs activeCheck set, which holds while drawWatcher
// points here.
void watchActive(const sf::Drawable& drawable) {
    activeCheck->watch(drawable);
}

// Text for a fault line, e.g. "the rectangle 10, 20, 30, 40 of a texture of 64 by 64".
std::string describe(const CellKey& cell, const sf::Vector2u& size) {
    const auto [left, top, width, height] = cell;
    std::ostringstream line;
    line << "the rectangle " << left << ", " << top << ", " << width << ", " << height
         << " of a texture of " << size.x << " by " << size.y;
    return line.str();
}

// True only for a non-empty rectangle wholly within the texture; e.g. left 60 and width 10 in a
// 64-wide texture end at 70, past 64, so it lies outside.
bool liesInside(const CellKey& cell, const sf::Vector2u& size) {
    const auto [left, top, width, height] = cell;
    return left >= 0 && top >= 0 && width > 0 && height > 0 &&
           left + width <= static_cast<int>(size.x) && top + height <= static_cast<int>(size.y);
}

// Only the alpha of each pixel is read back and kept: a big character sheet is a few
// megabytes so, where a copy of the whole image would be hundreds.
std::vector<bool> opaquePixels(const sf::Texture& texture) {
    // Makes a GL context active for the texture calls below.
    const sf::Context context;
    const sf::Vector2u size = texture.getSize();
    std::vector<sf::Uint8> alpha(static_cast<std::size_t>(size.x) * size.y);
    sf::Texture::bind(&texture);
    // Rows are read with no padding, so a buffer of exactly width times height bytes fits what
    // glGetTexImage writes, even for odd widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    sf::Texture::bind(nullptr);
    std::vector<bool> opaque(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i)
        opaque[i] = alpha[i] != 0;
    return opaque;
}

} // namespace

CellKey cellKey(const sf::IntRect& rect) {
    return rectKey(rect);
}

DrawCheck::DrawCheck() {
    activeCheck = this;
    drawWatcher = watchActive;
}

DrawCheck::~DrawCheck() {
    drawWatcher = nullptr;
    activeCheck = nullptr;
}

// factsOf only notices a changed handle or size, so facts kept for the old sheet and for the new
// sheet's address are dropped here.
void DrawCheck::newStageSheet(const sf::Texture* sheet) {
    textures.erase(stageSheet);
    textures.erase(sheet);
    stageSheet = sheet;
}

bool DrawCheck::drew(const sf::Texture* texture, const sf::IntRect& rect) const {
    const auto found = textures.find(texture);
    return found != textures.end() && found->second.drawn.count(cellKey(rect)) > 0;
}

const std::set<CellKey>& DrawCheck::cellsDrawnFrom(const sf::Texture* texture) const {
    static const std::set<CellKey> none;
    const auto found = textures.find(texture);
    return found == textures.end() ? none : found->second.drawn;
}

const std::set<CellKey>& DrawCheck::cellsDrawnBy(const sf::Drawable* drawable) const {
    static const std::set<CellKey> none;
    const auto found = cellsByDrawable.find(drawable);
    return found == cellsByDrawable.end() ? none : found->second;
}

// Counts each mask by capacity in bits; e.g. a 1024 by 1024 mask holds 1048576 bits, about 131072
// bytes.
std::size_t DrawCheck::maskBytes() const {
    std::size_t bytes = 0;
    for (const auto& [texture, facts] : textures)
        bytes += facts.opaque.capacity() / 8;
    return bytes;
}

void DrawCheck::watch(const sf::Drawable& drawable) {
    // Only shapes and sprites carry a texture rectangle; other drawables and untextured ones are
    // not checked.
    if (const auto* shape = dynamic_cast<const sf::Shape*>(&drawable)) {
        if (shape->getTexture())
            check(drawable, *shape->getTexture(), shape->getTextureRect());
    } else if (const auto* sprite = dynamic_cast<const sf::Sprite*>(&drawable)) {
        if (sprite->getTexture())
            check(drawable, *sprite->getTexture(), sprite->getTextureRect());
    }
}

// A texture loaded again in place gets a new handle or size; anything else made
// anew where an old one was must be forgotten by the caller.
DrawCheck::TextureFacts& DrawCheck::factsOf(const sf::Texture& texture) {
    // An entry made here starts with handle 0 and size 0 by 0, and is filled with the texture's
    // own values when they differ.
    TextureFacts& facts = textures[&texture];
    if (facts.nativeHandle != texture.getNativeHandle() || facts.size != texture.getSize()) {
        facts = TextureFacts();
        facts.nativeHandle = texture.getNativeHandle();
        facts.size = texture.getSize();
    }
    return facts;
}

void DrawCheck::check(const sf::Drawable& drawable, const sf::Texture& texture,
                      const sf::IntRect& rect) {
    PackedSheet* packed = packedSheetOf(&texture);
    // A packed sheet that failed to load, or a plain texture of 0 by 0, is passed over without
    // being recorded at all.
    if (packed != nullptr ? !packed->loaded() : texture.getSize() == sf::Vector2u(0, 0))
        return;
    TextureFacts& facts = factsOf(texture);
    const CellKey cell = cellKey(rect);
    // The drawable's cells are recorded on every draw, but a cell already drawn from this texture
    // returns here, so each texture and cell is tested once.
    cellsByDrawable[&drawable].insert(cell);
    if (!facts.drawn.insert(cell).second)
        return;
    if (packed != nullptr)
        checkPacked(*packed, rect);
    else if (!liesInside(cell, facts.size))
        faultLines.push_back(context + ": " + describe(cell, facts.size) + " leaves it");
    else if (!showsAnything(facts, texture, cell))
        faultLines.push_back(context + ": " + describe(cell, facts.size) + " is blank");
}

// The atlas holds what the sheet showed: a rectangle it lacks was never packed, and one
// without a page showed nothing.
void DrawCheck::checkPacked(PackedSheet& sheet, const sf::IntRect& rect) {
    // The placement is looked up with the rectangle as drawn, while the fault line names its
    // upright form.
    const AtlasPlacement* placed = sheet.placementOf(rect);
    const sf::IntRect upright = uprightRect(rect);
    std::ostringstream name;
    name << context << ": " << sheet.path() << " " << upright.left << "," << upright.top << " "
         << upright.width << "x" << upright.height;
    if (placed == nullptr)
        faultLines.push_back(name.str() + " is not in its atlas");
    else if (placed->pieces.empty() || !upright.intersects(placed->shown))
        faultLines.push_back(name.str() + " is blank");
}

bool DrawCheck::showsAnything(TextureFacts& facts, const sf::Texture& texture,
                              const CellKey& cell) {
    // The mask is read once per texture, on the first rectangle that needs the blank test, and
    // kept until factsOf resets the facts.
    if (facts.opaque.empty())
        facts.opaque = opaquePixels(texture);
    const auto [left, top, width, height] = cell;
    for (int y = top; y < top + height; ++y) {
        // Row-major index: pixel (x, y) is y times width plus x, e.g. (3, 2) in a 64-wide texture
        // is 131. The scan stops at the first opaque pixel.
        const std::size_t row = static_cast<std::size_t>(y) * facts.size.x;
        for (int x = left; x < left + width; ++x)
            if (facts.opaque[row + x])
                return true;
    }
    return false;
}
