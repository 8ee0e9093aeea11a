#include "graphics/PackedSheet.hpp"

#include "graphics/PngDecoder.hpp"
#include "graphics/SheetLoader.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

bool keepWholeSheets = false;
bool drawWholeSheets = false;

namespace {

// In the order they were made; a sheet leaves when it is destroyed.
std::vector<PackedSheet*> packedSheets;

// As many sheets are decoded at once as there are cores: more would only hold more rows.
// They start in the order they were asked for, the largest first where the caller sees to it.
class DecodeSlots {
  public:
    unsigned ticket() {
        const std::lock_guard<std::mutex> hold(lock);
        return issued++;
    }
    void take(unsigned ticket) {
        std::unique_lock<std::mutex> hold(lock);
        freed.wait(hold, [&] {
            return ticket == served && busy < std::max(1u, std::thread::hardware_concurrency());
        });
        ++busy;
        ++served;
        freed.notify_all();
    }
    void give() {
        const std::lock_guard<std::mutex> hold(lock);
        --busy;
        freed.notify_all();
    }

  private:
    std::mutex lock;
    std::condition_variable freed;
    unsigned busy = 0;
    unsigned issued = 0;
    unsigned served = 0;
};

DecodeSlots decodeSlots;

// Decoding can wait; the main thread's start (the driver, the window, the pages) cannot, and
// it would otherwise share its core with every decoder.
void runBehindTheMainThread() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

// Row by row, so that only the rows a rectangle still needs are held. Null when the file
// has to go the whole-image way: missing, not a PNG, interlaced or broken part way.
std::unique_ptr<PackedPixels> packRows(const std::string& path, const std::vector<sf::Color>& keys,
                                       const std::vector<sf::IntRect>& rects, int pageSide) {
    PngRowReader reader(path);
    if (!reader.isOpen())
        return nullptr;
    AtlasBuilder builder({reader.width(), reader.height()}, rects, pageSide);
    std::vector<sf::Uint8> row(std::size_t(reader.width()) * 4);
    for (unsigned y = 0; y < reader.height(); ++y) {
        if (!reader.readRow(row.data()))
            return nullptr;
        maskKeyColours(row.data(), reader.width(), keys);
        builder.addRow(row.data());
    }
    return std::make_unique<PackedPixels>(builder.finish());
}

std::unique_ptr<PackedPixels> packWholeImage(const sf::Image& image,
                                             const std::vector<sf::IntRect>& rects, int pageSide) {
    return std::make_unique<PackedPixels>(
        packImage(image.getPixelsPtr(), image.getSize(), rects, pageSide));
}

std::unique_ptr<PackedPixels> packFile(unsigned ticket, const std::string& path,
                                       const std::vector<sf::Color>& keys,
                                       const std::vector<sf::IntRect>& rects, int pageSide) {
    runBehindTheMainThread();
    decodeSlots.take(ticket);
    std::unique_ptr<PackedPixels> packed = packRows(path, keys, rects, pageSide);
    if (!packed) {
        sf::Image image;
        if (decodePng(path, image)) {
            for (const sf::Color& key : keys)
                image.createMaskFromColor(key, 0);
            packed = packWholeImage(image, rects, pageSide);
        }
    }
    decodeSlots.give();
    return packed;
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
    const unsigned ticket = decodeSlots.ticket();
    job->pixels = std::async(std::launch::async, [ticket, path, keys, rects, pageSide] {
                      return std::shared_ptr<const PackedPixels>(
                          packFile(ticket, path, keys, rects, pageSide));
                  }).share();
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
        // SFML reads what we cannot, and says in its own words what it cannot read either.
        sf::Image image;
        if (image.loadFromFile(file)) {
            for (const sf::Color& key : keys)
                image.createMaskFromColor(key, 0);
            packed = packWholeImage(image, rects, pageSide);
        }
    }
    if (!packed)
        return;
    readable = true;
    size = packed->sheetSize;
    if (!packed->unplaced.empty())
        sf::err() << "Failed to pack \"" << file << "\": " << packed->unplaced.size()
                  << " rectangles fit in no atlas page of " << pageSide << "x" << pageSide
                  << " (the first is " << packed->unplaced.front() << "); they are not drawn"
                  << std::endl;
    for (const AtlasPage& pixels : packed->pages) {
        auto texture = std::make_unique<sf::Texture>();
        if (texture->create(pixels.size.x, pixels.size.y))
            texture->update(pixels.pixels.data());
        pages.push_back(std::move(texture));
    }
    placements = packed->placements;
}

bool PackedSheet::loaded() {
    finish();
    return readable;
}

const AtlasPlacement* PackedSheet::placementOf(const sf::IntRect& rect) {
    finish();
    const auto found = placements.find(rectKey(rect));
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
