/*
 * Ties each sheet handle to atlas pages. A constructor registers the sheet with the current
 * SheetHolder, then either claims a shared decoding job or packs an already decoded image at once.
 * finish turns the job's result into pages once and drops the job, and later lookups read those
 * shared pages. The free functions forward to the current holder.
 */
#include "graphics/PackedSheet.hpp"

#include "graphics/SheetHolder.hpp"
#include "graphics/SheetLoader.hpp"
#include "graphics/atlas/AtlasBuilder.hpp"
#include "graphics/atlas/AtlasLayout.hpp"

#include <SFML/System/Err.hpp>
#include <algorithm>

bool keepWholeSheets = false;
bool drawWholeSheets = false;

namespace {

// The whole sheet in one texture, for comparisons only.
std::unique_ptr<sf::Texture> wholeSheetOf(const SheetRequest& request) {
    auto texture = std::make_unique<sf::Texture>();
    loadSheetTexture(*texture, request.path, request.keys);
    return texture;
}

} // namespace

// The smaller of atlasPageSide and the GPU's maximum texture size, so a GPU whose limit is below
// atlasPageSide gets pages at its own limit.
int gpuPageSide() {
    return std::min(atlasPageSide, static_cast<int>(sf::Texture::getMaximumSize()));
}

// Members start in declaration order, so asked and pageSide are set before jobFor reads them; the
// job may be one already running or one prefetched for an equal request.
PackedSheet::PackedSheet(const sf::Texture& handle, std::string path, std::vector<sf::Color> keys,
                         std::vector<sf::IntRect> rects)
    : handle(handle), asked{std::move(path), std::move(keys), std::move(rects)},
      pageSide(gpuPageSide()), job(SheetHolder::current().jobFor(asked, pageSide)) {
    SheetHolder::current().add(*this);
    if (keepWholeSheets)
        whole = wholeSheetOf(asked);
}

// Packs synchronously and has no job, so isPacked and isFinished are true from the start; a
// picture with no pixels is marked unreadable instead of cropped.
PackedSheet::PackedSheet(const sf::Texture& handle, const sf::Image& pixels, std::string path,
                         std::vector<sf::IntRect> rects)
    : handle(handle), asked{std::move(path), {}, std::move(rects)}, pageSide(gpuPageSide()) {
    SheetHolder::current().add(*this);
    const bool empty = pixels.getSize().x == 0 || pixels.getSize().y == 0;
    SheetCrops crops;
    if (empty)
        crops.readable = false;
    else
        crops = cropImage(pixels.getPixelsPtr(), pixels.getSize(), asked.rects);
    pages = std::make_shared<const SheetPages>(layOut(crops, pageSide), asked.isWholePicture(),
                                               std::string());
    if (keepWholeSheets && !empty) {
        whole = std::make_unique<sf::Texture>();
        whole->loadFromImage(pixels);
    }
}

PackedSheet::~PackedSheet() {
    SheetHolder::current().remove(*this);
}

void PackedSheet::finish() {
    // A second call, or a sheet packed at construction, returns here without touching the null
    // job.
    if (pages)
        return;
    pages = job->pages();
    // The decoding goes once the last sheet that shares it has its pages.
    job.reset();
    if (!pages->loadMessages().empty())
        sf::err() << pages->loadMessages() << std::flush;
}

bool PackedSheet::loaded() {
    finish();
    return pages->readable();
}

const AtlasPlacement* PackedSheet::placementOf(const sf::IntRect& rect) const {
    return pages ? pages->placementOf(rect) : nullptr;
}

PackedSheet* packedSheetOf(const sf::Texture* texture) {
    return SheetHolder::current().sheetOf(texture);
}

void prefetchSheet(const std::string& path, const std::vector<sf::Color>& keys,
                   const std::vector<sf::IntRect>& rects) {
    SheetHolder::current().prefetch({path, keys, rects});
}

std::size_t unclaimedPrefetches() {
    return SheetHolder::current().unclaimedPrefetches();
}

void finishSheetLoads() {
    SheetHolder::current().finishLoads();
}

std::size_t packedSheetBytes() {
    return SheetHolder::current().pageBytes();
}

unsigned largestPageSide() {
    return SheetHolder::current().largestPageSide();
}
