#include "graphics/atlas/AtlasBuilder.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <sstream>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

int atlasPageSide = 4096;

namespace {

// Enough pages for any sheet of the game many times over; past them a sheet is surely wrong.
constexpr std::size_t maxPages = 64;
// Rounding at a shape's edge can read the texels just outside what it shows, so each crop
// keeps a ring of the sheet's texels around it.
constexpr int pad = 1;

std::size_t hashOf(const std::vector<sf::Uint8>& pixels, const sf::IntRect& shown) {
    std::size_t hash =
        1469598103934665603ull ^ std::size_t(shown.width) << 20 ^ std::size_t(shown.height);
    for (const sf::Uint8 byte : pixels)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

std::string describe(const RectKey& key) {
    std::ostringstream text;
    text << std::get<0>(key) << "," << std::get<1>(key) << " " << std::get<2>(key) << "x"
         << std::get<3>(key);
    return text.str();
}

// Shelves of crops, tallest first, page after page.
class ShelfPacker {
  public:
    explicit ShelfPacker(int side) : side(side) {}

    // The page and the top-left of the slot; false when the slot fits in no page.
    bool place(sf::Vector2i slot, int& page, sf::Vector2i& at) {
        if (slot.x > side || slot.y > side)
            return false;
        if (used.empty() || x + slot.x > side) {
            shelfTop += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        if (used.empty() || shelfTop + slot.y > side) {
            if (used.size() == maxPages)
                return false;
            used.emplace_back(0, 0);
            shelfTop = 0;
            shelfHeight = 0;
            x = 0;
        }
        page = static_cast<int>(used.size()) - 1;
        at = {x, shelfTop};
        x += slot.x;
        shelfHeight = std::max(shelfHeight, slot.y);
        used.back().x = std::max(used.back().x, x);
        used.back().y = std::max(used.back().y, shelfTop + slot.y);
        return true;
    }

    const std::vector<sf::Vector2i>& pageSizes() const { return used; }

  private:
    int side;
    std::vector<sf::Vector2i> used;
    int x = 0;
    int shelfTop = 0;
    int shelfHeight = 0;
};

} // namespace

sf::Vector2i AtlasBuilder::slotSize(const Crop& crop) {
    return {crop.shown.width + 2 * pad, crop.shown.height + 2 * pad};
}

sf::IntRect uprightRect(const sf::IntRect& rect) {
    sf::IntRect upright = rect;
    if (upright.width < 0) {
        upright.left += upright.width;
        upright.width = -upright.width;
    }
    if (upright.height < 0) {
        upright.top += upright.height;
        upright.height = -upright.height;
    }
    return upright;
}

RectKey rectKey(const sf::IntRect& rect) {
    const sf::IntRect upright = uprightRect(rect);
    return {upright.left, upright.top, upright.width, upright.height};
}

AtlasBuilder::AtlasBuilder(sf::Vector2u sheetSize, const std::vector<sf::IntRect>& rects,
                           int pageSide)
    : sheetSize(sheetSize), pageSide(pageSide) {
    std::set<RectKey> seen;
    for (const sf::IntRect& rect : rects) {
        const sf::IntRect upright = uprightRect(rect);
        if (seen.insert(rectKey(upright)).second)
            pending.push_back(upright);
    }
    std::stable_sort(pending.begin(), pending.end(),
                     [](const sf::IntRect& a, const sf::IntRect& b) {
                         return a.top + a.height < b.top + b.height;
                     });
    for (const sf::IntRect& rect : pending)
        waitingTops.insert(firstRowOf(rect));
}

void AtlasBuilder::addRow(const sf::Uint8* row) {
    const std::size_t bytes = std::size_t(sheetSize.x) * 4;
    if (waitingTops.empty() || rowsAdded < *waitingTops.begin()) {
        // No rectangle reaches this row yet: nothing to keep.
        ++rowsAdded;
        firstRow = rowsAdded;
        return;
    }
    rows.emplace_back(row, row + bytes);
    ++rowsAdded;
    while (nextPending < pending.size() && rowsAdded >= endRowOf(pending[nextPending]))
        cropRect(pending[nextPending++]);
    dropRowsAbove(waitingTops.empty() ? rowsAdded : *waitingTops.begin());
}

void AtlasBuilder::dropRowsAbove(int y) {
    while (firstRow < y && !rows.empty()) {
        rows.pop_front();
        ++firstRow;
    }
}

const sf::Uint8* AtlasBuilder::texel(int x, int y) const {
    if (x < 0 || y < firstRow || x >= static_cast<int>(sheetSize.x) ||
        y >= firstRow + static_cast<int>(rows.size()))
        return nullptr;
    return rows[y - firstRow].data() + std::size_t(x) * 4;
}

namespace {

bool shows(const sf::Uint8* texel) {
    return texel[3] != 0;
}

#ifdef __SSE2__
// Whether none of the sixteen texels from `texels` shows: most of a sheet shows nothing, and
// is looked at sixteen texels at a time.
bool noneOfSixteenShows(const sf::Uint8* texels) {
    const auto* blocks = reinterpret_cast<const __m128i*>(texels);
    const __m128i any =
        _mm_or_si128(_mm_or_si128(_mm_loadu_si128(blocks), _mm_loadu_si128(blocks + 1)),
                     _mm_or_si128(_mm_loadu_si128(blocks + 2), _mm_loadu_si128(blocks + 3)));
    const __m128i alphas = _mm_and_si128(any, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xffff;
}
#endif

// The first of the texels [from, to) of a row that shows, or `to`.
int firstShown(const sf::Uint8* row, int from, int to) {
#ifdef __SSE2__
    while (from + 16 <= to && noneOfSixteenShows(row + std::size_t(from) * 4))
        from += 16;
#endif
    while (from < to && !shows(row + std::size_t(from) * 4))
        ++from;
    return from;
}

// One past the last of the texels [from, to) of a row that shows, or `from`.
int endOfShown(const sf::Uint8* row, int from, int to) {
#ifdef __SSE2__
    while (to - 16 >= from && noneOfSixteenShows(row + std::size_t(to - 16) * 4))
        to -= 16;
#endif
    while (to > from && !shows(row + std::size_t(to - 1) * 4))
        --to;
    return to;
}

} // namespace

sf::IntRect AtlasBuilder::shownPart(const sf::IntRect& rect) const {
    // Texels off the sheet show nothing; a rectangle wholly off it shows nothing at all.
    const int firstX = std::max(rect.left, 0);
    const int lastX = std::min(rect.left + rect.width, static_cast<int>(sheetSize.x));
    if (lastX <= firstX)
        return {};
    int left = lastX;
    int right = firstX;
    int top = rect.top + rect.height;
    int bottom = rect.top;
    const int lastY = std::min(rect.top + rect.height, static_cast<int>(sheetSize.y));
    for (int y = std::max(rect.top, 0); y < lastY; ++y) {
        const sf::Uint8* row = texel(firstX, y);
        if (row == nullptr)
            continue;
        // A row's first and last shown texels bound it; what lies between needs no look.
        const int first = firstX + firstShown(row, 0, lastX - firstX);
        if (first >= lastX)
            continue;
        const int end = firstX + endOfShown(row, first - firstX, lastX - firstX);
        left = std::min(left, first);
        right = std::max(right, end);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (right <= left)
        return {};
    return {left, top, right - left, bottom - top};
}

// The rows a rectangle's crop and its ring need: [firstRowOf, endRowOf).
int AtlasBuilder::firstRowOf(const sf::IntRect& rect) const {
    return std::max(0, rect.top - pad);
}

int AtlasBuilder::endRowOf(const sf::IntRect& rect) const {
    return std::min(rect.top + rect.height + pad, static_cast<int>(sheetSize.y));
}

void AtlasBuilder::cropRect(const sf::IntRect& rect) {
    waitingTops.erase(waitingTops.find(firstRowOf(rect)));
    const RectKey key = rectKey(rect);
    const sf::IntRect shown = shownPart(rect);
    shownOfRect[key] = shown;
    if (shown.width == 0)
        return;
    // A part larger than a page goes on several, in tiles that each keep their own ring.
    const int tileSide = pageSide - 2 * pad;
    if (tileSide < 1) {
        unplacedRects.push_back(key);
        return;
    }
    for (int top = shown.top; top < shown.top + shown.height; top += tileSide) {
        for (int left = shown.left; left < shown.left + shown.width; left += tileSide) {
            const sf::IntRect tile(left, top, std::min(tileSide, shown.left + shown.width - left),
                                   std::min(tileSide, shown.top + shown.height - top));
            cropOfRect.push_back({key, tile, cropIndex(cropOf(tile))});
        }
    }
}

// Beyond the sheet's edges the ring repeats the edge texels, as the sampler does there.
AtlasBuilder::Crop AtlasBuilder::cropOf(const sf::IntRect& shown) const {
    const sf::Vector2i size(shown.width + 2 * pad, shown.height + 2 * pad);
    const sf::Vector2i last(static_cast<int>(sheetSize.x) - 1, static_cast<int>(sheetSize.y) - 1);
    Crop crop{shown, std::vector<sf::Uint8>(std::size_t(size.x) * size.y * 4, 0)};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const int sheetX = std::clamp(shown.left - pad + x, 0, last.x);
            const int sheetY = std::clamp(shown.top - pad + y, 0, last.y);
            if (const sf::Uint8* from = texel(sheetX, sheetY))
                std::memcpy(&crop.pixels[(std::size_t(y) * size.x + x) * 4], from, 4);
        }
    }
    return crop;
}

// Identical crops are kept once; each rectangle remembers where its own crop starts.
int AtlasBuilder::cropIndex(Crop crop) {
    const std::size_t hash = hashOf(crop.pixels, crop.shown);
    const auto same = cropsByHash.equal_range(hash);
    for (auto it = same.first; it != same.second; ++it) {
        const Crop& known = crops[it->second];
        if (known.shown.width == crop.shown.width && known.shown.height == crop.shown.height &&
            known.pixels == crop.pixels)
            return it->second;
    }
    crops.push_back(std::move(crop));
    const int index = static_cast<int>(crops.size()) - 1;
    cropsByHash.emplace(hash, index);
    return index;
}

PackedPixels AtlasBuilder::finish() {
    while (nextPending < pending.size())
        cropRect(pending[nextPending++]);
    rows.clear();

    std::vector<int> order(crops.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return crops[a].shown.height > crops[b].shown.height; });
    ShelfPacker packer(pageSide);
    std::vector<int> pageOf(crops.size(), -1);
    std::vector<sf::Vector2i> slotOf(crops.size());
    for (const int i : order) {
        if (!packer.place(slotSize(crops[i]), pageOf[i], slotOf[i]))
            pageOf[i] = -1;
    }

    PackedPixels packed;
    packed.sheetSize = sheetSize;
    for (const sf::Vector2i& size : packer.pageSizes())
        packed.pages.push_back(
            {sf::Vector2u(size), std::vector<sf::Uint8>(std::size_t(size.x) * size.y * 4, 0)});
    for (const int i : order) {
        if (pageOf[i] < 0)
            continue;
        AtlasPage& page = packed.pages[pageOf[i]];
        const sf::Vector2i size = slotSize(crops[i]);
        for (int y = 0; y < size.y; ++y)
            std::memcpy(
                &page.pixels[(std::size_t(slotOf[i].y + y) * page.size.x + slotOf[i].x) * 4],
                &crops[i].pixels[std::size_t(y) * size.x * 4], std::size_t(size.x) * 4);
    }
    for (const auto& [key, shown] : shownOfRect)
        packed.placements[key].shown = shown;
    // A duplicate shows its first copy's texels at its own place on the sheet.
    for (const RectCrop& piece : cropOfRect) {
        if (pageOf[piece.crop] < 0)
            unplacedRects.push_back(piece.key);
        else
            packed.placements[piece.key].pieces.push_back(
                {pageOf[piece.crop], piece.shown, slotOf[piece.crop] + sf::Vector2i(pad, pad)});
    }
    // A rectangle that fits in no page is not drawn at all, rather than in part.
    std::sort(unplacedRects.begin(), unplacedRects.end());
    unplacedRects.erase(std::unique(unplacedRects.begin(), unplacedRects.end()),
                        unplacedRects.end());
    for (const RectKey& key : unplacedRects) {
        packed.unplaced.push_back(describe(key));
        packed.placements.erase(key);
    }
    return packed;
}

PackedPixels packImage(const sf::Uint8* pixels, sf::Vector2u size,
                       const std::vector<sf::IntRect>& rects, int pageSide) {
    AtlasBuilder builder(size, rects, pageSide);
    for (unsigned y = 0; y < size.y; ++y)
        builder.addRow(pixels + std::size_t(y) * size.x * 4);
    return builder.finish();
}
