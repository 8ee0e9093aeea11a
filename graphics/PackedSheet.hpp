#pragma once

#include "graphics/SheetJob.hpp"
#include "graphics/SheetPages.hpp"
#include "graphics/SheetRequest.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <memory>
#include <string>
#include <vector>

// A sheet held as atlas pages instead of one texture: the handle its owner holds. The game
// keeps speaking in sheet rectangles: its shapes point at `handle`, an empty texture, and
// the draw seam shows each rectangle from the pages. The decoding, shared with any other
// sheet of the same request, runs on another core from construction; the pages are made by
// finish, which only the start-up's end, a fight's start and tests call.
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

    // Waits for the pixels and takes the pages; the messages of a file that could not be read,
    // or of rectangles that fit in no page, are printed here.
    void finish();
    bool isFinished() const { return pages != nullptr; }
    // Whether finish would not wait.
    bool isPacked() const { return pages || job->isReady(); }

    // False when the file could not be read: its handle is then drawn as SFML would. Waits.
    bool loaded();
    // Null until finished, and when the rectangle is not one the sheet was packed for.
    const AtlasPlacement* placementOf(const sf::IntRect& rect) const;
    const sf::Texture& page(int index) const { return pages->page(index); }
    std::size_t pageCount() const { return pages ? pages->pageCount() : 0; }
    // The size of the sheet file's picture; zero until finished or when unreadable.
    sf::Vector2u sheetSize() const { return pages ? pages->sheetSize() : sf::Vector2u(); }

    const std::string& path() const { return asked.path; }
    const std::vector<sf::Color>& sheetKeys() const { return asked.keys; }
    const std::vector<sf::IntRect>& sheetRects() const { return asked.rects; }
    const sf::Texture& handleTexture() const { return handle; }
    // Null unless made while keepWholeSheets was set.
    const sf::Texture* wholeSheet() const { return whole.get(); }
    // Null until finished; shared with every sheet of the same request.
    const SheetPages* sheetPages() const { return pages.get(); }
    // The decoding this sheet waits for; null once finished.
    const std::shared_ptr<SheetJob>& packJob() const { return job; }

  private:
    const sf::Texture& handle;
    SheetRequest asked;
    int pageSide;
    std::shared_ptr<SheetJob> job;
    std::shared_ptr<const SheetPages> pages;
    std::unique_ptr<sf::Texture> whole;
};

// For comparison by tests and benches: sheets made while keepWholeSheets is set also load the
// whole sheet as one texture, as it was held before packing, and the draw seam shows that one
// instead of the pages while drawWholeSheets is set.
extern bool keepWholeSheets;
extern bool drawWholeSheets;

// The largest page the GPU takes, and no larger than atlasPageSide.
int gpuPageSide();

// The current holder's, for the game's objects that load their pictures themselves.
PackedSheet* packedSheetOf(const sf::Texture* texture);
void prefetchSheet(const std::string& path, const std::vector<sf::Color>& keys,
                   const std::vector<sf::IntRect>& rects);
std::size_t unclaimedPrefetches();
void finishSheetLoads();
std::size_t packedSheetBytes();
unsigned largestPageSide();
