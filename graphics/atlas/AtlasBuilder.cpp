/*
 * Cuts a sheet's rectangles as its rows stream in from the top, holding only the rows from the
 * topmost one that a waiting rectangle needs. The constructor makes each rectangle upright, drops
 * duplicates, orders them by bottom edge and notes each one's first needed row in waitingTops.
 * addRow stores a row once that topmost needed row is reached, crops each rectangle whose rows are
 * all in, then frees the rows above what still waits. Each crop is the shown part with a one-texel
 * ring, kept once across identical crops, and finish crops what remains and hands the result over.
 */
#include "graphics/atlas/AtlasBuilder.hpp"

#include "graphics/atlas/ShownPart.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// cropOf copies the ring as a single texel on each side, so the ring must be one texel wide.
constexpr int pad = cropRing;
static_assert(pad == 1, "crops copy their ring a texel a side");

// Seeded with the crop's width and height but not its place, so equal crops from different places
// on the sheet hash alike; every byte is then folded in.
std::size_t hashOf(const std::vector<sf::Uint8>& pixels, const sf::IntRect& shown) {
    std::size_t hash =
        1469598103934665603ull ^ std::size_t(shown.width) << 20 ^ std::size_t(shown.height);
    for (const sf::Uint8 byte : pixels)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

} // namespace

AtlasBuilder::AtlasBuilder(sf::Vector2u sheetSize, const std::vector<sf::IntRect>& rects)
    : sheetSize(sheetSize) {
    std::set<RectKey> seen;
    for (const sf::IntRect& rect : rects) {
        const sf::IntRect upright = uprightRect(rect);
        // Rectangles that turn upright into the same one, such as a mirrored copy, are cropped
        // once.
        if (seen.insert(rectKey(upright)).second)
            pending.push_back(upright);
    }
    // Ordered by bottom edge so that rectangles complete in this order as rows arrive; ties keep
    // their given order.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const sf::IntRect& a, const sf::IntRect& b) {
                         return a.top + a.height < b.top + b.height;
                     });
    // A multiset, since several rectangles may need the same first row; its smallest entry is the
    // topmost row still needed.
    for (const sf::IntRect& rect : pending)
        waitingTops.insert(firstRowOf(rect));
}

void AtlasBuilder::addRow(const sf::Uint8* row) {
    const std::size_t bytes = std::size_t(sheetSize.x) * 4;
    // Example: with waitingTops {5}, rows 0 to 4 are passed over and firstRow becomes 5, so row 5
    // is stored as rows[0].
    if (waitingTops.empty() || rowsAdded < *waitingTops.begin()) {
        // No rectangle reaches this row yet: nothing to keep.
        ++rowsAdded;
        firstRow = rowsAdded;
        return;
    }
    // The bytes are copied, because cropPngRows reuses one buffer for every row.
    rows.emplace_back(row, row + bytes);
    ++rowsAdded;
    // endRowOf grows with the bottom edge, so the loop stops at the first rectangle still short of
    // rows. A rectangle at top 10 with height 5 needs rows 9 to 15 and is cropped once rowsAdded
    // reaches 16.
    while (nextPending < pending.size() && rowsAdded >= endRowOf(pending[nextPending]))
        cropRect(pending[nextPending++]);
    // Rows above the topmost row still needed are freed; with no rectangle waiting, every row is
    // freed.
    dropRowsAbove(waitingTops.empty() ? rowsAdded : *waitingTops.begin());
}

void AtlasBuilder::dropRowsAbove(int y) {
    // Each pop moves firstRow on, so rows[i] stays row firstRow + i.
    while (firstRow < y && !rows.empty()) {
        rows.pop_front();
        ++firstRow;
    }
}

// Null for a texel outside the sheet's width or outside the rows held.
const sf::Uint8* AtlasBuilder::texel(int x, int y) const {
    if (x < 0 || y < firstRow || x >= static_cast<int>(sheetSize.x) ||
        y >= firstRow + static_cast<int>(rows.size()))
        return nullptr;
    return rows[y - firstRow].data() + std::size_t(x) * 4;
}

sf::IntRect AtlasBuilder::shownPart(const sf::IntRect& rect) const {
    // A row that is not held reads as null, and shownPart skips it as showing nothing.
    const auto rowOf = [this](int y) { return texel(0, y); };
    return ::shownPart(rowOf, sheetSize, rect);
}

// The rows a rectangle's crop and its ring need: [firstRowOf, endRowOf).
int AtlasBuilder::firstRowOf(const sf::IntRect& rect) const {
    return std::max(0, rect.top - pad);
}

int AtlasBuilder::endRowOf(const sf::IntRect& rect) const {
    return std::min(rect.top + rect.height + pad, static_cast<int>(sheetSize.y));
}

void AtlasBuilder::cropRect(const sf::IntRect& rect) {
    // Only one entry is removed, since another rectangle may share this first row.
    waitingTops.erase(waitingTops.find(firstRowOf(rect)));
    const sf::IntRect shown = shownPart(rect);
    // A rectangle that shows nothing gets crop -1 and adds no pixels.
    cropped.rects.push_back(
        {rectKey(rect), shown, shown.width == 0 ? -1 : cropIndex(cropOf(shown))});
}

// Beyond the sheet's edges the ring repeats the edge texels, as the sampler does there.
SheetCrop AtlasBuilder::cropOf(const sf::IntRect& shown) const {
    // Example: a shown part 3 by 2 makes a crop 5 by 4, which is 80 bytes.
    const sf::Vector2i size(shown.width + 2 * pad, shown.height + 2 * pad);
    const sf::Vector2i last(static_cast<int>(sheetSize.x) - 1, static_cast<int>(sheetSize.y) - 1);
    SheetCrop crop{shown, std::vector<sf::Uint8>(std::size_t(size.x) * size.y * 4, 0)};
    for (int y = 0; y < size.y; ++y) {
        // Rows above or below the sheet are clamped to its edge row. A row that is not held leaves
        // that crop row at zero, fully transparent.
        const sf::Uint8* row = texel(0, std::clamp(shown.top - pad + y, 0, last.y));
        if (row == nullptr)
            continue;
        sf::Uint8* to = &crop.pixels[std::size_t(y) * size.x * 4];
        // The shown texels lie on the sheet; only the ring may reach past its edges.
        const int leftX = std::max(shown.left - pad, 0);
        const int rightX = std::min(shown.left + shown.width - 1 + pad, last.x);
        // Example: a shown part at left 0 with width 4, on a sheet 4 wide, gives leftX 0 and
        // rightX 3, so the ring repeats texels 0 and 3.
        std::memcpy(to, row + std::size_t(leftX) * 4, 4);
        std::memcpy(to + pad * 4, row + std::size_t(shown.left) * 4, std::size_t(shown.width) * 4);
        std::memcpy(to + std::size_t(size.x - 1) * 4, row + std::size_t(rightX) * 4, 4);
    }
    return crop;
}

// Identical crops are kept once; each rectangle remembers where its own crop starts.
int AtlasBuilder::cropIndex(SheetCrop crop) {
    // An equal hash alone merges nothing: size and bytes are compared for each candidate.
    const std::size_t hash = hashOf(crop.pixels, crop.shown);
    const auto same = cropsByHash.equal_range(hash);
    for (auto it = same.first; it != same.second; ++it) {
        const SheetCrop& known = cropped.crops[it->second];
        if (known.shown.width == crop.shown.width && known.shown.height == crop.shown.height &&
            known.pixels == crop.pixels)
            return it->second;
    }
    cropped.crops.push_back(std::move(crop));
    const int index = static_cast<int>(cropped.crops.size()) - 1;
    cropsByHash.emplace(hash, index);
    return index;
}

SheetCrops AtlasBuilder::finish() {
    // Rectangles whose rows did not all arrive are cropped from the rows still held.
    while (nextPending < pending.size())
        cropRect(pending[nextPending++]);
    // The rows and the hash index serve no purpose once every rectangle is cropped.
    rows.clear();
    cropsByHash.clear();
    cropped.sheetSize = sheetSize;
    return std::move(cropped);
}

SheetCrops cropImage(const sf::Uint8* pixels, sf::Vector2u size,
                     const std::vector<sf::IntRect>& rects) {
    AtlasBuilder builder(size, rects);
    // The image's rows lie exactly width * 4 bytes apart.
    for (unsigned y = 0; y < size.y; ++y)
        builder.addRow(pixels + std::size_t(y) * size.x * 4);
    return builder.finish();
}
