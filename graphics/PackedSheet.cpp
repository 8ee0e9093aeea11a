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

bool keepWholeSheets = false;
bool drawWholeSheets = false;

namespace {

// In the order they were made; a sheet leaves when it is destroyed.
std::vector<PackedSheet*> packedSheets;

// As many sheets are decoded at once as there are cores: more would only hold more rows.
class DecodeSlots {
  public:
    void take() {
        std::unique_lock<std::mutex> hold(lock);
        freed.wait(hold, [&] { return busy < std::max(1u, std::thread::hardware_concurrency()); });
        ++busy;
    }
    void give() {
        const std::lock_guard<std::mutex> hold(lock);
        --busy;
        freed.notify_one();
    }

  private:
    std::mutex lock;
    std::condition_variable freed;
    unsigned busy = 0;
};

DecodeSlots decodeSlots;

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

std::unique_ptr<PackedPixels> packFile(const std::string& path, const std::vector<sf::Color>& keys,
                                       const std::vector<sf::IntRect>& rects, int pageSide) {
    decodeSlots.take();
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

} // namespace

PackedSheet::PackedSheet(const sf::Texture& handle, std::string path, std::vector<sf::Color> keys,
                         std::vector<sf::IntRect> rects)
    : handle(handle), file(std::move(path)), keys(std::move(keys)), rects(std::move(rects)),
      pageSide(std::min(atlasPageSide, static_cast<int>(sf::Texture::getMaximumSize()))) {
    packing = std::async(std::launch::async, packFile, file, this->keys, this->rects, pageSide);
    packedSheets.push_back(this);
    if (keepWholeSheets) {
        whole = std::make_unique<sf::Texture>();
        loadSheetTexture(*whole, file, this->keys);
    }
}

PackedSheet::~PackedSheet() {
    if (packing.valid())
        packing.wait();
    packedSheets.erase(std::find(packedSheets.begin(), packedSheets.end(), this));
}

void PackedSheet::finish() {
    if (finished)
        return;
    finished = true;
    std::unique_ptr<PackedPixels> packed = packing.get();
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
    placements = std::move(packed->placements);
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
    return finished || packing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void finishSheetLoads() {
    const auto unfinished = [](const PackedSheet* sheet) { return !sheet->isFinished(); };
    while (std::any_of(packedSheets.begin(), packedSheets.end(), unfinished)) {
        const auto ready = std::find_if(packedSheets.begin(), packedSheets.end(),
                                        [](const PackedSheet* sheet) {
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
