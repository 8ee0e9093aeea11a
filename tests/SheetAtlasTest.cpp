/*
 * Tests the packing of sprite sheets into atlas pages and the drawing of shapes from those pages.
 * The first tests build small sheets from rows of characters, pack them with packImage, and check
 * each rectangle's crop: its shown area, its pieces, the ring of sheet texels kept around each
 * crop, spreading over pages, tiling of wide rectangles, and reporting of what fits on no page.
 * PackedDrawingTest writes PNGs into a per-process temporary directory and loads them through
 * PackedSheet. It renders shapes with drawOnScreen into a RenderTexture and compares the result
 * against the same shapes drawn from the whole sheet. The globals atlasPageSide, keepWholeSheets
 * and drawWholeSheets are changed per test and reset in TearDown.
 */
#include "TiePixels.hpp"
#include "graphics/Drawing.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/atlas/AtlasBuilder.hpp"
#include "graphics/atlas/AtlasLayout.hpp"

#include <SFML/Graphics.hpp>
#include <SFML/System/Err.hpp>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A sheet drawn from rows of characters: '.' transparent, '#' red, 'g' green, 'h' half-see-through.
sf::Image sheetOf(const std::vector<std::string>& rows) {
    // The width comes from the first row, so rows must not be empty and no row may be longer than
    // the first.
    sf::Image image;
    image.create(static_cast<unsigned>(rows[0].size()), static_cast<unsigned>(rows.size()),
                 sf::Color::Transparent);
    for (unsigned y = 0; y < rows.size(); ++y)
        for (unsigned x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            // Unlisted characters give alpha 0 with colour (7,7,7), so comparisons of whole texels
            // also compare the colour hidden under zero alpha.
            image.setPixel(x, y,
                           c == '#'   ? sf::Color::Red
                           : c == 'g' ? sf::Color::Green
                           : c == 'h' ? sf::Color(0, 0, 255, 128)
                                      : sf::Color(7, 7, 7, 0));
        }
    return image;
}

PackedPixels pack(const sf::Image& image, const std::vector<sf::IntRect>& rects, int side) {
    return packImage(image.getPixelsPtr(), image.getSize(), rects, side);
}

sf::Color pageTexel(const PackedPixels& packed, int page, sf::Vector2i at) {
    const AtlasPage& p = packed.pages[page];
    // Pages are row-major RGBA, four bytes a texel; the size_t cast keeps the offset from
    // overflowing int on large pages.
    const sf::Uint8* texel = &p.pixels[(std::size_t(at.y) * p.size.x + at.x) * 4];
    return {texel[0], texel[1], texel[2], texel[3]};
}

// Every shown texel of a placement must be the sheet's own, each in exactly one piece.
void expectSheetTexels(const PackedPixels& packed, const AtlasPlacement& placed,
                       const sf::Image& sheet) {
    // Sums the areas of the pieces; the total must equal the shown area of the placement.
    int texels = 0;
    for (const AtlasPiece& piece : placed.pieces) {
        // ASSERT inside a void helper returns only from the helper, and the calling test then goes
        // on.
        ASSERT_TRUE(placed.shown.intersects(piece.shown));
        for (int y = 0; y < piece.shown.height; ++y)
            for (int x = 0; x < piece.shown.width; ++x)
                ASSERT_EQ(pageTexel(packed, piece.page, piece.at + sf::Vector2i(x, y)),
                          sheet.getPixel(piece.shown.left + x, piece.shown.top + y));
        texels += piece.shown.width * piece.shown.height;
    }
    EXPECT_EQ(texels, placed.shown.width * placed.shown.height);
}

// Two identical 2x2 blocks, '#' over '#g', sit at columns 1-2 and 6-7 of rows 1-2, and one
// half-see-through texel sits at (4,4).
const std::vector<std::string> smallSheet = {
    "..........", //
    ".##...##..", //
    ".#g...#g..", //
    "..........", //
    "....h.....", //
    "..........", //
};

TEST(SheetAtlasTest, CropsToShownTexelsAndKeepsIdenticalCropsOnce) {
    const sf::Image sheet = sheetOf(smallSheet);
    const struct {
        const char* name;
        sf::IntRect rect;
        sf::IntRect shown; // empty: shows nothing
    } cases[] = {
        {"whole sheet", {0, 0, 10, 6}, {1, 1, 7, 4}},
        {"left block", {0, 0, 4, 4}, {1, 1, 2, 2}},
        {"same block mirrored", {4, 0, -4, 4}, {1, 1, 2, 2}},
        {"right block", {5, 0, 5, 4}, {6, 1, 2, 2}},
        {"half-see-through texel", {3, 3, 3, 3}, {4, 4, 1, 1}},
        {"transparent corner", {0, 3, 3, 3}, {}},
        {"reaching off the sheet", {8, 4, 6, 6}, {}},
        {"cutting the block", {2, 2, 8, 1}, {2, 2, 6, 1}},
        // A sheet smaller than the cells cut from it: what lies off it shows nothing.
        {"wholly to the right", {12, 1, 4, 3}, {}},
        {"wholly to the left", {-9, 1, 4, 3}, {}},
        {"wholly below", {1, 8, 4, 3}, {}},
        {"wholly above and mirrored", {5, -2, -4, -3}, {}},
        {"straddling the left edge", {-3, 0, 5, 4}, {1, 1, 1, 2}},
        {"straddling the bottom right corner", {3, 3, 20, 20}, {4, 4, 1, 1}},
        {"one row high", {0, 2, 10, 1}, {1, 2, 7, 1}},
        {"two rows high", {6, 1, 3, 2}, {6, 1, 2, 2}},
        {"three rows high", {0, 3, 10, 3}, {4, 4, 1, 1}},
    };
    std::vector<sf::IntRect> rects;
    for (const auto& c : cases)
        rects.push_back(c.rect);
    const PackedPixels packed = pack(sheet, rects, 64);
    // A page side of 64 leaves room for every crop.
    EXPECT_TRUE(packed.unplaced.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every rectangle gets an entry under its own key, mirrored ones included, even when it
        // shows nothing.
        const auto found = packed.placements.find(rectKey(c.rect));
        ASSERT_NE(found, packed.placements.end());
        const AtlasPlacement& placed = found->second;
        // A rectangle that shows nothing keeps an entry with no pieces.
        if (c.shown.width == 0) {
            EXPECT_TRUE(placed.pieces.empty());
            continue;
        }
        EXPECT_EQ(placed.shown, c.shown);
        ASSERT_EQ(placed.pieces.size(), 1u);
        expectSheetTexels(packed, placed, sheet);
    }
    // The two blocks are alike, so one crop serves both, each shown at its own sheet place.
    const AtlasPlacement& left = packed.placements.at(rectKey({0, 0, 4, 4}));
    const AtlasPlacement& right = packed.placements.at(rectKey({5, 0, 5, 4}));
    ASSERT_EQ(left.pieces.size(), 1u);
    ASSERT_EQ(right.pieces.size(), 1u);
    EXPECT_EQ(left.pieces[0].page, right.pieces[0].page);
    EXPECT_EQ(left.pieces[0].at, right.pieces[0].at);
}

TEST(SheetAtlasTest, KeepsTheSheetsRingAroundEachCrop) {
    // The rectangle stops one texel short of art on its right; rounding at its edge reads it.
    const sf::Image sheet = sheetOf({"....", ".#g.", "...."});
    const PackedPixels packed = pack(sheet, {{1, 1, 1, 1}}, 64);
    const AtlasPlacement& placed = packed.placements.at(rectKey({1, 1, 1, 1}));
    ASSERT_EQ(placed.pieces.size(), 1u);
    const AtlasPiece& piece = placed.pieces[0];
    // The packed copy must carry the neighbours too: green one texel to the right and a
    // transparent corner up and to the left.
    EXPECT_EQ(pageTexel(packed, piece.page, piece.at), sf::Color::Red);
    EXPECT_EQ(pageTexel(packed, piece.page, piece.at + sf::Vector2i(1, 0)), sf::Color::Green);
    EXPECT_EQ(pageTexel(packed, piece.page, piece.at - sf::Vector2i(1, 1)).a, 0);
}

TEST(SheetAtlasTest, SpreadsOverPagesAndReportsWhatFitsInNone) {
    // Forty 3x3 crops of different colours cannot share a page of 12x12 texels.
    sf::Image sheet;
    // Each crop i is 3x3 at columns 4i to 4i+2, rows 1 to 3; its colour changes with i (red steps
    // up by 6 to 234), so no two crops can share.
    sheet.create(160, 5, sf::Color::Transparent);
    std::vector<sf::IntRect> rects;
    for (int i = 0; i < 40; ++i) {
        for (int y = 1; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                sheet.setPixel(4 * i + x, y, sf::Color(i * 6, 255 - i * 6, 9, 255));
        // A 4x5 cell around each 3x3 block, so the shown area is {4i,1,3,3}.
        rects.push_back({4 * i, 0, 4, 5});
    }
    rects.push_back({0, 0, 160, 5}); // wider than any page: in tiles
    const PackedPixels packed = pack(sheet, rects, 12);
    // Forty 3x3 crops with rings need more than one 12x12 page.
    EXPECT_GT(packed.pages.size(), 1u);
    for (const AtlasPage& page : packed.pages) {
        EXPECT_LE(page.size.x, 12u);
        EXPECT_LE(page.size.y, 12u);
    }
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const AtlasPlacement& placed = packed.placements.at(rectKey(rects[i]));
        EXPECT_EQ(placed.shown, sf::IntRect(4 * i, 1, 3, 3));
        expectSheetTexels(packed, placed, sheet);
    }
    const AtlasPlacement& wide = packed.placements.at(rectKey(rects.back()));
    // The last art column is 4*39+2 = 158, so the wide rectangle shows 159 columns, and rows 1-3.
    EXPECT_EQ(wide.shown, sf::IntRect(0, 1, 159, 3));
    // A 12-texel page less a one-texel ring on each side leaves 10, and 159 columns need
    // ceil(159/10) = 16 tiles.
    EXPECT_EQ(wide.pieces.size(), 16u) << "tiles of at most 10 texels and their rings";
    expectSheetTexels(packed, wide, sheet);
    EXPECT_TRUE(packed.unplaced.empty());
    // A page too small for a texel and its ring holds nothing.
    const PackedPixels none = pack(sheet, {rects[0]}, 2);
    EXPECT_EQ(none.placements.count(rectKey(rects[0])), 0u);
    // Unplaced rectangles are named "left,top widthxheight".
    EXPECT_EQ(none.unplaced, std::vector<std::string>{"0,0 4x5"});
}

// Collects what SFML writes on its error stream while it lives.
class ErrorCapture {
  public:
    // The members are built in declaration order, so messages exists before saved takes its
    // buffer; saved holds the buffer that sf::err had.
    ErrorCapture() : saved(sf::err().rdbuf(messages.rdbuf())) {}
    // Restores SFML's own buffer before messages is destroyed.
    ~ErrorCapture() { sf::err().rdbuf(saved); }
    std::string text() const { return messages.str(); }

  private:
    std::ostringstream messages;
    std::streambuf* const saved;
};

// Shapes drawn from a packed sheet and from the whole sheet, side by side.
class PackedDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Naming the directory by process id keeps test processes that run at once out of each
        // other's files.
        dir = fs::temp_directory_path() / ("gk-atlas-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Saved because tests change the page side; TearDown restores it.
        savedSide = atlasPageSide;
    }
    void TearDown() override {
        keepWholeSheets = false;
        drawWholeSheets = false;
        atlasPageSide = savedSide;
        fs::remove_all(dir);
    }

    // Renders one frame: the view is shifted by nudge, and drawWholeSheets picks whole-sheet or
    // packed drawing for this frame only.
    sf::Image frame(const sf::RectangleShape& drawable, bool whole, sf::Vector2f nudge = {}) {
        drawWholeSheets = whole;
        sf::View view = target.getDefaultView();
        view.move(nudge);
        target.setView(view);
        target.clear(sf::Color(99, 99, 99));
        drawOnScreen(target, drawable);
        target.display();
        // Cleared right after drawing, so the next call starts from packed drawing.
        drawWholeSheets = false;
        return target.getTexture().copyToImage();
    }

    void expectDrawnAsFromTheWholeSheet(PackedSheet& sheet, const sf::Texture& handle);

    fs::path dir;
    int savedSide = 0;
    sf::RenderTexture target;
};

// Blobs of every kind of alpha on a sheet with a key colour, cells 40x30 apart.
sf::Image blobSheet() {
    sf::Image sheet;
    // The background is the key colour that the drawing tests mask away.
    sheet.create(200, 120, sf::Color(165, 231, 255));
    // A fixed seed makes the blobs the same on every run.
    std::srand(7);
    for (int blob = 0; blob < 60; ++blob) {
        const int cx = std::rand() % 200;
        const int cy = std::rand() % 120;
        const int r = 2 + std::rand() % 9;
        const sf::Color colour(std::rand() % 256, std::rand() % 256, std::rand() % 256,
                               blob % 3 == 0 ? 255 : std::rand() % 256);
        // The loops are clamped to the 200x120 sheet, so blobs near an edge are cut off.
        for (int y = std::max(0, cy - r); y < std::min(120, cy + r); ++y)
            for (int x = std::max(0, cx - r); x < std::min(200, cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r)
                    sheet.setPixel(x, y, colour);
    }
    return sheet;
}

TEST_F(PackedDrawingTest, ShapesShowTheSamePixelsAsFromTheWholeSheet) {
    const fs::path path = dir / "blobs.png";
    ASSERT_TRUE(blobSheet().saveToFile(path.string()));
    ASSERT_TRUE(target.create(320, 240));
    std::vector<sf::IntRect> cells;
    // A 5x4 grid of 40x30 cells, plus a 100x60 quarter of the sheet and a tiny 5x5 cell.
    for (int y = 0; y < 120; y += 30)
        for (int x = 0; x < 200; x += 40)
            cells.push_back({x, y, 40, 30});
    cells.push_back({0, 0, 100, 60});
    cells.push_back({10, 10, 5, 5});
    // Small pages, so that the cells spread over several; smaller, so that the larger cells
    // are cut in tiles; and the sheet packed whole, each cell drawn from the tiles it crosses.
    const struct {
        const char* name;
        int pageSide;
        std::vector<sf::IntRect> rects;
    } packings[] = {
        {"cells on pages of 128", 128, cells},
        {"cells on pages of 32", 32, cells},
        {"whole on pages of 32", 32, {wholePicture}},
    };
    for (const auto& packing : packings) {
        SCOPED_TRACE(packing.name);
        atlasPageSide = packing.pageSide;
        // Set before each PackedSheet is built; TearDown clears it.
        keepWholeSheets = true;
        sf::Texture handle;
        PackedSheet sheet(handle, path.string(), {sf::Color(165, 231, 255)}, packing.rects);
        ASSERT_TRUE(sheet.loaded());
        // Every packing, including the whole sheet on pages of 32, must need more than one page.
        EXPECT_GT(sheet.pageCount(), 1u);
        expectDrawnAsFromTheWholeSheet(sheet, handle);
    }
}

void PackedDrawingTest::expectDrawnAsFromTheWholeSheet(PackedSheet& sheet,
                                                       const sf::Texture& handle) {

    const struct {
        const char* name;
        sf::IntRect rect;
        sf::Vector2f size;
        sf::Vector2f position;
        float rotation;
        sf::Vector2f scale;
        sf::Color fill;
        float outline;
    } cases[] = {
        {"plain", {40, 30, 40, 30}, {40, 30}, {10, 10}, 0, {1, 1}, sf::Color::White, 0},
        {"three times",
         {80, 60, 40, 30},
         {120, 90},
         {20.5f, 13.25f},
         0,
         {1, 1},
         sf::Color::White,
         0},
        {"mirrored", {120, 0, -40, 30}, {120, 90}, {100.3f, 50.7f}, 0, {1, 1}, sf::Color::White, 0},
        {"upside down", {0, 90, 40, -30}, {80, 60}, {5, 5}, 0, {1, 1}, sf::Color::White, 0},
        {"rotated", {160, 90, 40, 30}, {80, 60}, {160, 120}, 33, {1, 1}, sf::Color::White, 0},
        {"half turn", {0, 0, 40, 30}, {100, 70}, {300, 230}, 180, {1, 1}, sf::Color::White, 0},
        {"scaled", {40, 60, 40, 30}, {40, 30}, {3, 7}, 0, {2.3f, 1.7f}, sf::Color::White, 0},
        {"tinted", {80, 30, 40, 30}, {90, 70}, {50, 40}, 0, {1, 1}, sf::Color(255, 90, 20, 150), 0},
        {"outlined", {120, 60, 40, 30}, {90, 70}, {60, 60}, 0, {1, 1}, sf::Color::White, 4},
        {"outlined and turned",
         {120, 60, 40, 30},
         {90, 70},
         {60, 60},
         10,
         {1, 1},
         sf::Color::White,
         4},
        {"quarter, enlarged",
         {0, 0, 100, 60},
         {165, 99},
         {0.5f, 0.5f},
         0,
         {1, 1},
         sf::Color::White,
         0},
        {"quarter, shrunk",
         {0, 0, 100, 60},
         {65, 39},
         {0.5f, 0.5f},
         0,
         {1, 1},
         sf::Color::White,
         0},
        {"tiny", {10, 10, 5, 5}, {57, 57}, {30, 30}, 0, {1, 1}, sf::Color::White, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the whole-sheet packing none of these rectangles was listed, so placementOf must also
        // answer for a rectangle drawn from the tiles it crosses.
        ASSERT_NE(sheet.placementOf(c.rect), nullptr);
        sf::RectangleShape shape(c.size);
        shape.setTexture(&handle);
        shape.setTextureRect(c.rect);
        shape.setPosition(c.position);
        shape.setRotation(c.rotation);
        shape.setScale(c.scale);
        shape.setFillColor(c.fill);
        shape.setOutlineThickness(c.outline);
        shape.setOutlineColor(sf::Color(20, 200, 60));
        // Sub-pixel steps catch rounding at the crops' edges.
        for (int step = 0; step < 8; ++step) {
            if (step > 0)
                shape.move(step % 2 ? 0.5f : 0.37f, step % 2 ? 0.25f : 0.19f);
            const sf::Image packed = frame(shape, false);
            // The references are the whole-sheet frame, once unshifted and once for each of
            // tieNudges; pixelsNoReferenceShows must count no pixel of the packed frame as
            // unexplained.
            std::vector<sf::Image> whole = {frame(shape, true)};
            for (const sf::Vector2f nudge : tieNudges)
                whole.push_back(frame(shape, true, nudge));
            ASSERT_EQ(pixelsNoReferenceShows(packed, whole), 0u) << "step " << step;
        }
    }
}

TEST_F(PackedDrawingTest, UnreadableSheetsLeaveAnEmptyPictureWithSfmlsMessage) {
    // Three sources that cannot be read: a file that does not exist, text under a picture's name,
    // and a PNG cut to half its length.
    std::ofstream(dir / "not-a-picture.png") << "plain words, no picture";
    ASSERT_TRUE(blobSheet().saveToFile((dir / "whole.png").string()));
    fs::copy_file(dir / "whole.png", dir / "cut.png");
    fs::resize_file(dir / "cut.png", fs::file_size(dir / "whole.png") / 2);
    ASSERT_TRUE(target.create(64, 64));
    for (const char* name : {"missing.png", "not-a-picture.png", "cut.png"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        sf::Texture handle;
        // Started before the sheet is built, so the load message is caught; it must name the
        // file's path.
        ErrorCapture capture;
        PackedSheet sheet(handle, path, {}, {{0, 0, 40, 30}});
        EXPECT_FALSE(sheet.loaded());
        EXPECT_NE(capture.text().find(path), std::string::npos) << capture.text();
        // Drawn as SFML draws a shape whose texture is empty.
        sf::RectangleShape shape({30, 20});
        shape.setTexture(&handle);
        shape.setTextureRect({0, 0, 40, 30});
        const sf::Image drawn = frame(shape, false);
        target.clear(sf::Color(99, 99, 99));
        target.draw(shape);
        target.display();
        const sf::Image plain = target.getTexture().copyToImage();
        // Compares the whole 64x64 RGBA target byte for byte.
        EXPECT_EQ(std::memcmp(drawn.getPixelsPtr(), plain.getPixelsPtr(), 64 * 64 * 4), 0);
    }
}

TEST_F(PackedDrawingTest, RectanglesThatFitInNoPageAreNamedAndNotDrawn) {
    const fs::path path = dir / "blobs.png";
    ASSERT_TRUE(blobSheet().saveToFile(path.string()));
    ASSERT_TRUE(target.create(64, 64));
    // Too small for a texel and its ring; a rectangle that shows nothing needs no page.
    atlasPageSide = 2;
    sf::Texture handle;
    ErrorCapture capture;
    // The first rectangle covers the whole sheet and fits on no page of side 2; the second lies
    // wholly right of the 200-wide sheet and shows nothing.
    PackedSheet sheet(handle, path.string(), {sf::Color(165, 231, 255)},
                      {{0, 0, 200, 120}, {300, 10, 5, 5}});
    ASSERT_TRUE(sheet.loaded());
    // The message names the sheet's path in quotes.
    EXPECT_NE(capture.text().find("Failed to pack \"" + path.string() + "\""), std::string::npos)
        << capture.text();
    EXPECT_EQ(sheet.placementOf({0, 0, 200, 120}), nullptr);
    ASSERT_NE(sheet.placementOf({300, 10, 5, 5}), nullptr);
    EXPECT_TRUE(sheet.placementOf({300, 10, 5, 5})->pieces.empty());
}

// A sheet prefetched before any texture, and sheets that ask for the same, share one decoding
// and show what a decoding of their own would.
TEST_F(PackedDrawingTest, PrefetchedAndSharedSheetsHoldWhatTheirOwnDecodingWould) {
    const fs::path path = dir / "blobs.png";
    ASSERT_TRUE(blobSheet().saveToFile(path.string()));
    const std::vector<sf::Color> keys = {sf::Color(165, 231, 255)};
    // The third cell spans columns -40 to 0, wholly off the sheet.
    const std::vector<sf::IntRect> cells = {{0, 0, 40, 30}, {40, 30, 40, 30}, {-40, 60, 40, 30}};
    prefetchSheet(path.string(), keys, cells);
    // A second prefetch with the same path, keys and cells adds no decoding.
    prefetchSheet(path.string(), keys, cells);
    EXPECT_EQ(unclaimedPrefetches(), 1u) << "the same sheet is decoded once";

    sf::Texture handles[3];
    // Built with the same path, keys and cells as the prefetch, so it claims it.
    PackedSheet first(handles[0], path.string(), keys, cells);
    EXPECT_EQ(unclaimedPrefetches(), 0u) << "the sheet takes the prefetched decoding over";
    PackedSheet second(handles[1], path.string(), keys, cells);
    EXPECT_EQ(second.packJob(), first.packJob());
    // A different key list means a different decoding, so this sheet gets its own pack job.
    PackedSheet unkeyed(handles[2], path.string(), {}, cells);
    EXPECT_NE(unkeyed.packJob(), first.packJob());
    prefetchSheet(path.string(), keys, cells);
    EXPECT_EQ(unclaimedPrefetches(), 0u) << "a sheet on its way is not prefetched again";

    sf::Image masked = blobSheet();
    masked.createMaskFromColor(keys[0], 0);
    // The expected packing uses the same side bound, so the pages can be compared byte for byte.
    const int side = std::min(atlasPageSide, static_cast<int>(sf::Texture::getMaximumSize()));
    const PackedPixels expected = pack(masked, cells, side);
    // Both the sheet that claimed the prefetch and the one sharing its job must match a decoding
    // of its own.
    for (PackedSheet* sheet : {&first, &second}) {
        ASSERT_TRUE(sheet->loaded());
        ASSERT_EQ(sheet->pageCount(), expected.pages.size());
        for (std::size_t i = 0; i < expected.pages.size(); ++i) {
            const sf::Image page = sheet->page(static_cast<int>(i)).copyToImage();
            ASSERT_EQ(page.getSize(), expected.pages[i].size);
            EXPECT_EQ(std::memcmp(page.getPixelsPtr(), expected.pages[i].pixels.data(),
                                  expected.pages[i].pixels.size()),
                      0)
                << "page " << i;
        }
        for (const sf::IntRect& cell : cells) {
            const AtlasPlacement* placed = sheet->placementOf(cell);
            ASSERT_NE(placed, nullptr);
            const AtlasPlacement& want = expected.placements.at(rectKey(cell));
            EXPECT_EQ(placed->shown, want.shown);
            ASSERT_EQ(placed->pieces.size(), want.pieces.size());
            for (std::size_t i = 0; i < want.pieces.size(); ++i) {
                EXPECT_EQ(placed->pieces[i].page, want.pieces[i].page);
                EXPECT_EQ(placed->pieces[i].shown, want.pieces[i].shown);
                EXPECT_EQ(placed->pieces[i].at, want.pieces[i].at);
            }
        }
    }
    // Only the first sheet is checked; once loaded, it drops its pack job.
    EXPECT_EQ(first.packJob(), nullptr) << "finished sheets let go of the decoded pages";
}

TEST_F(PackedDrawingTest, PrefetchesThatNoSheetTakesOverAreDroppedWhenTheLoadsFinish) {
    const fs::path path = dir / "blobs.png";
    ASSERT_TRUE(blobSheet().saveToFile(path.string()));
    // The prefetch asks for a cell that the later sheet does not, so that sheet cannot claim it.
    prefetchSheet(path.string(), {}, {{0, 0, 40, 30}});
    sf::Texture handle;
    PackedSheet other(handle, path.string(), {}, {{40, 0, 40, 30}});
    EXPECT_EQ(unclaimedPrefetches(), 1u);
    // Finishing the loads drops the unclaimed prefetch and completes the other sheet.
    finishSheetLoads();
    EXPECT_EQ(unclaimedPrefetches(), 0u);
    EXPECT_TRUE(other.isFinished());
}

} // namespace
