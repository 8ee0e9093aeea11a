// Turns one small PNG into fuzz inputs: the same picture under a few layouts, each written as
// PREFIX-NAME. Usage: picture-seeds PICTURE.png PREFIX
#include "tools/fuzz/FuzzLayout.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// The game's own key colour, the sheets' opaque background.
const sf::Color sheetKey(165, 231, 255);

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Whole, far larger than the picture (as the game asks for a whole picture), halved, mirrored
// both ways, and strips one to three rows high.
FuzzLayout wholeLayout(int w, int h) {
    FuzzLayout layout;
    layout.pageSide = 1024;
    layout.keys = {sheetKey};
    layout.rects = {{0, 0, w, h},     {0, 0, 32767, 32767}, {0, 0, w / 2, h},
                    {w, 0, -w, h},    {0, h, w, -h},        {0, h / 2, w, 1},
                    {0, h - 2, w, 2}, {w / 4, 0, w / 2, 3}, {w / 3, h / 3, 1, 1}};
    return layout;
}

// Parts larger than a page, which go on several pages in tiles.
FuzzLayout tiledLayout(int w, int h) {
    FuzzLayout layout;
    layout.pageSide = 24;
    layout.keys = {sheetKey};
    layout.rects = {{0, 0, w, h}, {3, 5, w - 6, h / 2}, {w - 1, h - 1, -(w - 2), -(h - 2)}};
    return layout;
}

// Past every edge, wholly off the sheet, empty, repeated, and a page too small for some. Keys
// are masked two at a time: the sheets' key comes second of a pair here.
FuzzLayout edgesLayout(int w, int h) {
    FuzzLayout layout;
    layout.pageSide = 16;
    layout.keys = {sf::Color(255, 255, 255), sheetKey, sf::Color(0, 0, 0, 0)};
    layout.rects = {{w - 10, h - 10, 20, 20}, {-8, -8, 16, 16},     {w + 5, 0, 10, 10},
                    {0, -20, 12, 10},         {5, 5, 0, 10},        {0, h, w / 2, -h / 2},
                    {2, 2, 12, 12},           {2, 2, 12, 12},       {14, 2, -12, 12},
                    {-4, h / 2, w + 8, 2},    {w / 2, -3, 3, h + 6}};
    return layout;
}

// Small tiles over the sheet, on pages that take only a few: identical ones share a crop.
FuzzLayout tilesLayout(int w, int h) {
    FuzzLayout layout;
    layout.pageSide = 40;
    for (int y = 0; y + 16 <= h && layout.rects.size() < maxFuzzRects; y += 16)
        for (int x = 0; x + 16 <= w && layout.rects.size() < maxFuzzRects; x += 16)
            layout.rects.push_back({x, y, 16, 16});
    return layout;
}

bool writeSeed(const std::string& path, const FuzzLayout& layout,
               const std::vector<std::uint8_t>& png) {
    std::vector<std::uint8_t> bytes = fuzzLayoutBytes(layout);
    bytes.insert(bytes.end(), png.begin(), png.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: picture-seeds PICTURE.png PREFIX\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
    // The header chunk's width and height follow the signature and its length and name.
    if (png.size() < 24) {
        std::cerr << argv[1] << ": too short to be a PNG\n";
        return 1;
    }
    const int w = static_cast<int>(bigEndian(png, 16));
    const int h = static_cast<int>(bigEndian(png, 20));
    const std::string prefix = argv[2];
    const bool written = writeSeed(prefix + "-whole", wholeLayout(w, h), png) &&
                         writeSeed(prefix + "-edges", edgesLayout(w, h), png) &&
                         writeSeed(prefix + "-tiles", tilesLayout(w, h), png) &&
                         writeSeed(prefix + "-tiled", tiledLayout(w, h), png);
    if (!written) {
        std::cerr << "cannot write the seeds " << prefix << "-*\n";
        return 1;
    }
    return 0;
}
