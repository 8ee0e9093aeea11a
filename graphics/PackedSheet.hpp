#pragma once

#include "graphics/atlas/AtlasBuilder.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <future>
#include <memory>
#include <string>
#include <vector>

// A sheet held as atlas pages instead of one texture. The game keeps speaking in sheet
// rectangles: its shapes point at `handle`, an empty texture, and the draw seam shows each
// rectangle from the pages. Decoding, cropping and packing run on another core from
// construction; the pages are made on first need, or by finishSheetLoads.
struct PackJob;

class PackedSheet {
  public:
    PackedSheet(const sf::Texture& handle, std::string path, std::vector<sf::Color> keys,
                std::vector<sf::IntRect> rects);
    // From a picture already decoded and masked, packed at once.
    PackedSheet(const sf::Texture& handle, const sf::Image& pixels, std::string path,
                std::vector<sf::IntRect> rects);
    ~PackedSheet();
    PackedSheet(const PackedSheet&) = delete;
    PackedSheet& operator=(const PackedSheet&) = delete;

    // Null when the rectangle is not one the sheet was packed for; of a sheet packed whole,
    // the whole picture's placement for any rectangle.
    const AtlasPlacement* placementOf(const sf::IntRect& rect);
    const sf::Texture& page(int index) const { return *pages[index]; }
    std::size_t pageCount() const { return pages.size(); }
    // False when the file could not be read: its handle is then drawn as SFML would.
    bool loaded();
    const std::string& path() const { return file; }
    const std::vector<sf::Color>& sheetKeys() const { return keys; }
    const std::vector<sf::IntRect>& sheetRects() const { return rects; }
    // The size of the sheet file's picture; zero until finished or when unreadable.
    sf::Vector2u sheetSize() const { return size; }
    const sf::Texture& handleTexture() const { return handle; }
    // Null unless made while keepWholeSheets was set.
    const sf::Texture* wholeSheet() const { return whole.get(); }

    // Waits for the pixels and makes the pages; SFML's message for a file it cannot read,
    // or ours for rectangles that fit in no page, are printed here.
    void finish();
    bool isFinished() const { return finished; }
    // Whether finish would not wait.
    bool isPacked() const;
    // The decoding this sheet waits for, shared with any other sheet of the same file, keys
    // and rectangles; null once finished.
    const std::shared_ptr<PackJob>& packJob() const { return job; }

  private:
    void makePages(const PackedPixels& packed);

    const sf::Texture& handle;
    std::string file;
    std::vector<sf::Color> keys;
    std::vector<sf::IntRect> rects;
    int pageSide;
    std::shared_ptr<PackJob> job;
    bool finished = false;
    bool readable = false;
    sf::Vector2u size;
    std::vector<std::unique_ptr<sf::Texture>> pages;
    std::unique_ptr<sf::Texture> whole;
    std::map<RectKey, AtlasPlacement> placements;
};

// For comparison by tests and benches: sheets made while keepWholeSheets is set also load the
// whole sheet as one texture, as it was held before packing, and the draw seam shows that one
// instead of the pages while drawWholeSheets is set.
extern bool keepWholeSheets;
extern bool drawWholeSheets;

// The packed sheet whose handle this texture is, null for any other texture.
PackedSheet* packedSheetOf(const sf::Texture* texture);

// Starts decoding a sheet before any texture exists: the driver's start and the window take
// long enough for most of the decoding to be done meanwhile. The PackedSheet later made
// for the same file, keys and rectangles takes this work over; prefetching a sheet that is
// already on its way does nothing. Only the main thread may call it.
void prefetchSheet(const std::string& path, const std::vector<sf::Color>& keys,
                   const std::vector<sf::IntRect>& rects);
// Prefetched sheets that no PackedSheet has taken over yet.
std::size_t unclaimedPrefetches();

// Makes the pages of every sheet still being packed, each as soon as its pixels are ready,
// so that their decoded pages are not all held at once. Prefetched sheets that nothing took
// over are waited for and dropped.
void finishSheetLoads();

// Texture bytes held by the pages of every packed sheet, and the largest page side.
std::size_t packedSheetBytes();
unsigned largestPageSide();
