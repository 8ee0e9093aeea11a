// Arbitrary bytes through the packer's one loop: a layout of rectangles, keys and a page side,
// then a PNG (see FuzzLayout.hpp). Beyond what the sanitizers catch, what the packer hands on
// must hold together, and the direct decoder must agree with libspng; where either fails, the
// run stops here and libFuzzer keeps the input.
#include "graphics/atlas/PackPngRows.hpp"
#include "graphics/png/PngRows.hpp"
#include "graphics/png/RgbaPngRows.hpp"
#include "graphics/png/SpngRows.hpp"
#include "tools/fuzz/FuzzLayout.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

namespace {

// Pictures up to this many texels are read a second time, whole, to check every texel the
// packer placed. Larger ones are read only by the packer: a small file may claim a picture of
// hundreds of megabytes, which under the sanitizers takes seconds to read.
constexpr std::uint64_t checkedTexels = std::uint64_t(1) << 22;

void require(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken: %s\n", what);
    __builtin_trap();
}

// The sheet as the packer should have seen it, read a second time, with the key rule spelt
// out here rather than taken from the packer's own masking.
struct Sheet {
    unsigned width = 0;
    unsigned height = 0;
    // Whether the second reading tells if the file reads: not for a picture too large for it.
    bool known = false;
    bool readable = false;
    std::vector<sf::Uint8> pixels;

    const sf::Uint8* texel(int x, int y) const {
        return &pixels[(std::size_t(y) * width + std::size_t(x)) * 4];
    }
    bool shows(int x, int y) const { return texel(x, y)[3] != 0; }
    sf::IntRect bounds() const { return {0, 0, int(width), int(height)}; }
};

bool isKey(const sf::Uint8* texel, const std::vector<sf::Color>& keys) {
    for (const sf::Color& key : keys)
        if (texel[0] == key.r && texel[1] == key.g && texel[2] == key.b && texel[3] == key.a)
            return true;
    return false;
}

Sheet readSheet(const std::uint8_t* png, std::size_t size, const std::vector<sf::Color>& keys) {
    PngRows rows(png, size);
    Sheet sheet;
    sheet.width = rows.width();
    sheet.height = rows.height();
    sheet.known = !rows.isOpen() || std::uint64_t(sheet.width) * sheet.height <= checkedTexels;
    if (!rows.isOpen() || !sheet.known)
        return sheet;
    std::vector<sf::Uint8> row(std::size_t(sheet.width) * 4);
    for (unsigned y = 0; y < sheet.height; ++y) {
        if (!rows.readRow(row.data())) {
            sheet.pixels.clear();
            return sheet;
        }
        for (std::size_t x = 0; x < sheet.width; ++x)
            if (isKey(&row[x * 4], keys))
                row[x * 4 + 3] = 0;
        sheet.pixels.insert(sheet.pixels.end(), row.begin(), row.end());
    }
    sheet.readable = true;
    return sheet;
}

std::unique_ptr<std::FILE, FileCloser> openBytes(const std::uint8_t* bytes, std::size_t size) {
    return std::unique_ptr<std::FILE, FileCloser>(
        fmemopen(const_cast<std::uint8_t*>(bytes), size, "rb"));
}

// The sheets' own kind of PNG is decoded directly rather than by libspng: where both take a
// file, they must give the same rows for as long as both can read it.
void compareDecoders(const std::uint8_t* png, std::size_t size) {
    const auto first = openBytes(png, size);
    const auto second = openBytes(png, size);
    if (!first || !second)
        return;
    RgbaPngRows direct(first.get());
    if (!direct.isOpen())
        return;
    SpngRows general(second.get());
    if (!general.isOpen())
        return;
    require(direct.width() == general.width() && direct.height() == general.height(),
            "both decoders read the same size");
    std::vector<sf::Uint8> directRow(std::size_t(direct.width()) * 4);
    std::vector<sf::Uint8> generalRow(directRow.size());
    for (unsigned y = 0; y < direct.height(); ++y) {
        if (!direct.readRow(directRow.data()) || !general.readRow(generalRow.data()))
            return;
        require(directRow == generalRow, "both decoders give the same row");
    }
}

bool contains(const sf::IntRect& outer, const sf::IntRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

sf::IntRect rectOf(const RectKey& key) {
    return {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)};
}

void checkReadable(const PackedPixels& packed, const Sheet& sheet) {
    require(packed.readable || !packed.failure.empty(), "an unreadable file says why");
    if (!sheet.known)
        return;
    require(packed.readable == sheet.readable,
            "the packer reads exactly the files whose rows read");
    require(!packed.readable ||
                (packed.sheetSize.x == sheet.width && packed.sheetSize.y == sheet.height),
            "the packed sheet has the picture's size");
}

void checkPages(const PackedPixels& packed, int pageSide) {
    const auto side = static_cast<unsigned>(pageSide);
    for (const AtlasPage& page : packed.pages) {
        require(page.size.x >= 1 && page.size.y >= 1 && page.size.x <= side && page.size.y <= side,
                "every page is within the page side");
        require(page.pixels.size() == std::size_t(page.size.x) * page.size.y * 4,
                "a page's pixels fill it");
    }
}

// Each rectangle asked for is placed (one that shows nothing without pieces) or listed as
// fitting in no page, and nothing else is placed.
void checkEveryRectAnswered(const PackedPixels& packed, const std::vector<sf::IntRect>& rects) {
    std::set<RectKey> asked;
    for (const sf::IntRect& rect : rects)
        asked.insert(rectKey(rect));
    for (const auto& [key, placement] : packed.placements)
        require(asked.count(key) == 1, "only rectangles asked for are placed");
    require(packed.placements.size() + packed.unplaced.size() == asked.size(),
            "every rectangle is placed or unplaced, once");
}

sf::IntRect pageBounds(const AtlasPage& page) {
    return {0, 0, int(page.size.x), int(page.size.y)};
}

std::int64_t area(const sf::IntRect& rect) {
    return std::int64_t(rect.width) * rect.height;
}

// A rectangle's shown box lies on the sheet and in the rectangle, and its pieces cover it,
// each on a page that holds it with its ring.
void checkPlacement(const sf::IntRect& rect, const AtlasPlacement& placement,
                    const PackedPixels& packed) {
    const sf::IntRect& shown = placement.shown;
    if (shown.width == 0 || shown.height == 0) {
        require(placement.pieces.empty(), "a rectangle that shows nothing has no pieces");
        return;
    }
    require(!placement.pieces.empty(), "a rectangle that shows something has pieces");
    const sf::IntRect sheet(0, 0, int(packed.sheetSize.x), int(packed.sheetSize.y));
    require(contains(sheet, shown), "shown texels lie on the sheet");
    require(contains(rect, shown), "shown texels lie in their rectangle");
    std::int64_t covered = 0;
    for (const AtlasPiece& piece : placement.pieces) {
        require(piece.page >= 0 && piece.page < static_cast<int>(packed.pages.size()),
                "a piece's page exists");
        require(piece.shown.width > 0 && piece.shown.height > 0, "a piece shows something");
        require(contains(shown, piece.shown), "a piece lies in its rectangle's shown box");
        const sf::IntRect ring(piece.at.x - 1, piece.at.y - 1, piece.shown.width + 2,
                               piece.shown.height + 2);
        require(contains(pageBounds(packed.pages[std::size_t(piece.page)]), ring),
                "a piece and its ring lie on its page");
        covered += area(piece.shown);
    }
    require(covered == area(shown), "the pieces add up to the shown box");
}

// The tightest box around the texels of the rectangle that show; empty when none does.
sf::IntRect showingBox(const sf::IntRect& rect, const Sheet& sheet) {
    sf::IntRect onSheet;
    if (!rect.intersects(sheet.bounds(), onSheet))
        return {};
    int left = onSheet.left + onSheet.width;
    int right = onSheet.left;
    int top = onSheet.top + onSheet.height;
    int bottom = onSheet.top;
    for (int y = onSheet.top; y < onSheet.top + onSheet.height; ++y)
        for (int x = onSheet.left; x < onSheet.left + onSheet.width; ++x)
            if (sheet.shows(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    return right > left ? sf::IntRect(left, top, right - left, bottom - top) : sf::IntRect();
}

// A piece's texels are the sheet's, and its ring the sheet's texels around it, repeating the
// sheet's edge beyond the sheet as the sampler does.
void checkPieceTexels(const AtlasPiece& piece, const PackedPixels& packed, const Sheet& sheet) {
    const AtlasPage& page = packed.pages[std::size_t(piece.page)];
    const sf::IntRect& tile = piece.shown;
    for (int y = -1; y <= tile.height; ++y) {
        for (int x = -1; x <= tile.width; ++x) {
            const int sheetX = std::clamp(tile.left + x, 0, int(sheet.width) - 1);
            const int sheetY = std::clamp(tile.top + y, 0, int(sheet.height) - 1);
            const std::size_t at =
                (std::size_t(piece.at.y + y) * page.size.x + std::size_t(piece.at.x + x)) * 4;
            require(std::memcmp(&page.pixels[at], sheet.texel(sheetX, sheetY), 4) == 0,
                    "a placed texel is the sheet's");
        }
    }
}

// The shown box is the tightest around what the rectangle shows, and its pieces cover each of
// its texels once, with the sheet's texels.
void checkTexels(const sf::IntRect& rect, const AtlasPlacement& placement,
                 const PackedPixels& packed, const Sheet& sheet) {
    const sf::IntRect& shown = placement.shown;
    require(shown == showingBox(rect, sheet), "the shown box is the tightest around what shows");
    std::vector<bool> covered(std::size_t(area(shown)), false);
    for (const AtlasPiece& piece : placement.pieces) {
        for (int y = piece.shown.top; y < piece.shown.top + piece.shown.height; ++y)
            for (int x = piece.shown.left; x < piece.shown.left + piece.shown.width; ++x) {
                const std::size_t at = std::size_t(y - shown.top) * shown.width + (x - shown.left);
                require(!covered[at], "no two pieces cover the same texel");
                covered[at] = true;
            }
        checkPieceTexels(piece, packed, sheet);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzLayout layout = readFuzzLayout(data, size);
    PngRows rows(data, size);
    const PackedPixels packed = packPngRows(rows, layout.keys, layout.rects, layout.pageSide);
    const Sheet sheet = readSheet(data, size, layout.keys);
    checkReadable(packed, sheet);
    if (!packed.readable)
        return 0;
    checkPages(packed, layout.pageSide);
    checkEveryRectAnswered(packed, layout.rects);
    for (const auto& [key, placement] : packed.placements) {
        checkPlacement(rectOf(key), placement, packed);
        if (sheet.readable)
            checkTexels(rectOf(key), placement, packed, sheet);
    }
    if (sheet.readable)
        compareDecoders(data, size);
    return 0;
}
