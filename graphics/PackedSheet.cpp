#include "graphics/PackedSheet.hpp"

#include "graphics/DecodePool.hpp"
#include "graphics/KeyColours.hpp"
#include "graphics/SheetLoader.hpp"
#include "graphics/atlas/PackPngRows.hpp"
#include "graphics/png/PngRows.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

bool keepWholeSheets = false;
bool drawWholeSheets = false;

namespace {

// In the order they were made; a sheet leaves when it is destroyed.
std::vector<PackedSheet*> packedSheets;

PackedPixels unreadable(const std::string& why) {
    PackedPixels packed;
    packed.readable = false;
    packed.failure = why;
    return packed;
}

// Made before any decoding, so that saying a decoding ran out of memory needs none.
const std::shared_ptr<const PackedPixels> outOfMemory =
    std::make_shared<const PackedPixels>(unreadable("Out of memory"));

std::shared_ptr<const PackedPixels> failedWith(const char* why) {
    try {
        return std::make_shared<const PackedPixels>(unreadable(why));
    } catch (const std::bad_alloc&) {
        return outOfMemory;
    }
}

// A file that is not a PNG is left to SFML on the main thread, which reads the other kinds
// and says in its own words what it cannot read: that is a null here.
std::shared_ptr<const PackedPixels> packFile(const std::string& path,
                                             const std::vector<sf::Color>& keys,
                                             const std::vector<sf::IntRect>& rects, int pageSide) {
    if (!isPngFile(path))
        return nullptr;
    PngRows rows(path);
    return std::make_shared<const PackedPixels>(packPngRows(rows, keys, rects, pageSide));
}

// No failure leaves a decoding: a file too big for memory is unreadable like a broken one.
std::shared_ptr<const PackedPixels> packFileSafely(const std::string& path,
                                                   const std::vector<sf::Color>& keys,
                                                   const std::vector<sf::IntRect>& rects,
                                                   int pageSide) {
    try {
        return packFile(path, keys, rects, pageSide);
    } catch (const std::exception& error) {
        return failedWith(error.what());
    }
}

PackedPixels packWholeImage(const sf::Image& image, const std::vector<sf::IntRect>& rects,
                            int pageSide) {
    return packImage(image.getPixelsPtr(), image.getSize(), rects, pageSide);
}

int gpuPageSide() {
    return std::min(atlasPageSide, static_cast<int>(sf::Texture::getMaximumSize()));
}

} // namespace

// One decoding of one sheet for one set of rectangles, shared by every sheet that asks for
// the same.
struct PackJob {
    std::string path;
    std::vector<sf::Color> keys;
    std::vector<sf::IntRect> rects;
    int pageSide;
    std::shared_future<std::shared_ptr<const PackedPixels>> pixels;

    bool isFor(const std::string& otherPath, const std::vector<sf::Color>& otherKeys,
               const std::vector<sf::IntRect>& otherRects, int otherPageSide) const {
        return path == otherPath && keys == otherKeys && pageSide == otherPageSide &&
               rects == otherRects;
    }
};

namespace {

// Started by prefetchSheet and not yet taken by a sheet.
std::vector<std::shared_ptr<PackJob>> prefetchedJobs;

std::shared_ptr<PackJob> startJob(const std::string& path, const std::vector<sf::Color>& keys,
                                  const std::vector<sf::IntRect>& rects, int pageSide) {
    auto job = std::make_shared<PackJob>(PackJob{path, keys, rects, pageSide, {}});
    auto done = std::make_shared<std::promise<std::shared_ptr<const PackedPixels>>>();
    job->pixels = done->get_future().share();
    DecodePool::shared().run([done, path, keys, rects, pageSide] {
        done->set_value(packFileSafely(path, keys, rects, pageSide));
    });
    return job;
}

// A sheet still packing for the same, then a prefetched job, then a job of its own.
std::shared_ptr<PackJob> jobFor(const std::string& path, const std::vector<sf::Color>& keys,
                                const std::vector<sf::IntRect>& rects, int pageSide) {
    for (const PackedSheet* sheet : packedSheets)
        if (sheet->packJob() && sheet->packJob()->isFor(path, keys, rects, pageSide))
            return sheet->packJob();
    const auto prefetched =
        std::find_if(prefetchedJobs.begin(), prefetchedJobs.end(),
                     [&](const auto& job) { return job->isFor(path, keys, rects, pageSide); });
    if (prefetched == prefetchedJobs.end())
        return startJob(path, keys, rects, pageSide);
    std::shared_ptr<PackJob> job = *prefetched;
    prefetchedJobs.erase(prefetched);
    return job;
}

} // namespace

void prefetchSheet(const std::string& path, const std::vector<sf::Color>& keys,
                   const std::vector<sf::IntRect>& rects) {
    for (const PackedSheet* sheet : packedSheets)
        if (sheet->path() == path && sheet->sheetKeys() == keys && sheet->sheetRects() == rects)
            return;
    // The GPU's own limit is not known before the driver starts: this guesses it is no lower.
    const int pageSide = atlasPageSide;
    for (const std::shared_ptr<PackJob>& job : prefetchedJobs)
        if (job->isFor(path, keys, rects, pageSide))
            return;
    prefetchedJobs.push_back(startJob(path, keys, rects, pageSide));
}

std::size_t unclaimedPrefetches() {
    return prefetchedJobs.size();
}

PackedSheet::PackedSheet(const sf::Texture& handle, std::string path, std::vector<sf::Color> keys,
                         std::vector<sf::IntRect> rects)
    : handle(handle), file(std::move(path)), keys(std::move(keys)), rects(std::move(rects)),
      pageSide(gpuPageSide()) {
    job = jobFor(file, this->keys, this->rects, pageSide);
    packedSheets.push_back(this);
    if (keepWholeSheets) {
        whole = std::make_unique<sf::Texture>();
        loadSheetTexture(*whole, file, this->keys);
    }
}

PackedSheet::PackedSheet(const sf::Texture& handle, const sf::Image& pixels, std::string path,
                         std::vector<sf::IntRect> rects)
    : handle(handle), file(std::move(path)), rects(std::move(rects)), pageSide(gpuPageSide()),
      finished(true) {
    packedSheets.push_back(this);
    if (pixels.getSize().x == 0 || pixels.getSize().y == 0)
        return;
    makePages(packWholeImage(pixels, this->rects, pageSide));
    if (keepWholeSheets) {
        whole = std::make_unique<sf::Texture>();
        whole->loadFromImage(pixels);
    }
}

PackedSheet::~PackedSheet() {
    if (job)
        job->pixels.wait();
    packedSheets.erase(std::find(packedSheets.begin(), packedSheets.end(), this));
}

void PackedSheet::finish() {
    if (finished)
        return;
    finished = true;
    std::shared_ptr<const PackedPixels> packed = job->pixels.get();
    // The decoded pages go once the last sheet that shares them has made its own.
    job.reset();
    if (!packed) {
        sf::Image image;
        if (!image.loadFromFile(file))
            return;
        maskKeyColours(const_cast<sf::Uint8*>(image.getPixelsPtr()),
                       std::size_t(image.getSize().x) * image.getSize().y, keys);
        packed = std::make_shared<const PackedPixels>(packWholeImage(image, rects, pageSide));
    }
    if (!packed->readable) {
        // In SFML's words, as for any other picture it could not read.
        sf::err() << "Failed to load image \"" << file << "\". Reason: " << packed->failure
                  << std::endl;
        return;
    }
    makePages(*packed);
}

void PackedSheet::makePages(const PackedPixels& packed) {
    readable = true;
    size = packed.sheetSize;
    if (!packed.unplaced.empty())
        sf::err() << "Failed to pack \"" << file << "\": " << packed.unplaced.size()
                  << " rectangles fit in no atlas page of " << pageSide << "x" << pageSide
                  << " (the first is " << packed.unplaced.front() << "); they are not drawn"
                  << std::endl;
    for (const AtlasPage& pixels : packed.pages) {
        auto texture = std::make_unique<sf::Texture>();
        if (texture->create(pixels.size.x, pixels.size.y))
            texture->update(pixels.pixels.data());
        pages.push_back(std::move(texture));
    }
    placements = packed.placements;
}

bool PackedSheet::loaded() {
    finish();
    return readable;
}

const AtlasPlacement* PackedSheet::placementOf(const sf::IntRect& rect) {
    finish();
    const auto found = placements.find(
        rects.size() == 1 && rects[0] == wholePicture ? rectKey(wholePicture) : rectKey(rect));
    return found == placements.end() ? nullptr : &found->second;
}

PackedSheet* packedSheetOf(const sf::Texture* texture) {
    for (PackedSheet* sheet : packedSheets)
        if (&sheet->handleTexture() == texture)
            return sheet;
    return nullptr;
}

bool PackedSheet::isPacked() const {
    return finished || job->pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void finishSheetLoads() {
    // Work prefetched for sheets that nobody asked for is done with; waiting for it is what
    // dropping it costs.
    prefetchedJobs.clear();
    const auto unfinished = [](const PackedSheet* sheet) { return !sheet->isFinished(); };
    while (std::any_of(packedSheets.begin(), packedSheets.end(), unfinished)) {
        const auto ready =
            std::find_if(packedSheets.begin(), packedSheets.end(), [](const PackedSheet* sheet) {
                return !sheet->isFinished() && sheet->isPacked();
            });
        if (ready != packedSheets.end())
            (*ready)->finish();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::size_t packedSheetBytes() {
    std::size_t bytes = 0;
    for (PackedSheet* sheet : packedSheets)
        for (std::size_t i = 0; i < sheet->pageCount(); ++i)
            bytes += std::size_t(sheet->page(i).getSize().x) * sheet->page(i).getSize().y * 4;
    return bytes;
}

unsigned largestPageSide() {
    unsigned side = 0;
    for (PackedSheet* sheet : packedSheets)
        for (std::size_t i = 0; i < sheet->pageCount(); ++i)
            side = std::max({side, sheet->page(i).getSize().x, sheet->page(i).getSize().y});
    return side;
}
