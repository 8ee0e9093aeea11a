/*
 * Keeps the registry of live sheets and the decoding jobs behind them. prefetch starts jobs early.
 * jobFor hands a sheet an equal running job, the prefetched one or a new one, and fixes its page
 * side. add and remove keep the sheet list and the handle map in step with each PackedSheet's
 * life. Holders nest: each new one becomes current and restores the one it replaced when it goes.
 */
#include "graphics/SheetHolder.hpp"

#include "graphics/DecodePool.hpp"
#include "graphics/PackedSheet.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The innermost live holder, or null when none is, in which case current falls back to a static
// one.
SheetHolder* installed = nullptr;

} // namespace

// A sheet that lives for the run, with the texture its shapes point at.
struct SheetHolder::Kept {
    explicit Kept(const SheetRequest& request)
        : sheet(handle, request.path, request.keys, request.rects) {}
    sf::Texture handle;
    PackedSheet sheet;
};

SheetHolder& SheetHolder::current() {
    if (installed)
        return *installed;
    static SheetHolder forTheProcess;
    return forTheProcess;
}

SheetHolder::SheetHolder() : previous(installed) {
    installed = this;
}

SheetHolder::~SheetHolder() {
    // Kept sheets leave the registry as they go, so they go first.
    kept.clear();
    installed = previous;
}

void SheetHolder::prefetch(const SheetRequest& request) {
    // Nothing is started when a live sheet or a pending prefetch already covers an equal request.
    for (const PackedSheet* sheet : sheets)
        if (sheet->path() == request.path && sheet->sheetKeys() == request.keys &&
            sheet->sheetRects() == request.rects)
            return;
    for (const std::shared_ptr<SheetJob>& job : prefetched)
        if (job->request() == request)
            return;
    prefetched.push_back(std::make_shared<SheetJob>(request, DecodePool::shared()));
}

std::shared_ptr<SheetJob> SheetHolder::jobFor(const SheetRequest& request, int pageSide) {
    // Jobs no sheet holds any more are pruned first, so running only lists ones still shared.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const std::weak_ptr<SheetJob>& job) { return job.expired(); }),
                  running.end());
    for (const std::weak_ptr<SheetJob>& weak : running)
        if (const std::shared_ptr<SheetJob> job = weak.lock();
            job && job->request() == request && job->pageSide() == pageSide)
            return job;
    std::shared_ptr<SheetJob> job;
    const auto found = std::find_if(prefetched.begin(), prefetched.end(),
                                    [&](const auto& job) { return job->request() == request; });
    if (found == prefetched.end()) {
        job = std::make_shared<SheetJob>(request, DecodePool::shared());
    } else {
        job = *found;
        // A claimed prefetch leaves prefetched, so unclaimedPrefetches counts only the rest.
        prefetched.erase(found);
    }
    // Prefetched and new jobs are still unclaimed here, so this call sets their side.
    job->layOutFor(pageSide);
    running.push_back(job);
    return job;
}

void SheetHolder::add(PackedSheet& sheet) {
    sheets.push_back(&sheet);
    // A later sheet with the same handle replaces the earlier one in the map.
    byHandle[&sheet.handleTexture()] = &sheet;
}

void SheetHolder::remove(PackedSheet& sheet) {
    sheets.erase(std::find(sheets.begin(), sheets.end(), &sheet));
    const auto found = byHandle.find(&sheet.handleTexture());
    // The entry is erased only when it still names this sheet, so removing an older sheet leaves a
    // newer one with the same handle findable.
    if (found != byHandle.end() && found->second == &sheet)
        byHandle.erase(found);
}

PackedSheet* SheetHolder::sheetOf(const sf::Texture* texture) const {
    const auto found = byHandle.find(texture);
    return found == byHandle.end() ? nullptr : found->second;
}

const sf::Texture* SheetHolder::keep(const SheetRequest& request) {
    // Kept declares handle before sheet, so the texture the sheet refers to exists first.
    kept.push_back(std::make_unique<Kept>(request));
    return &kept.back()->handle;
}

void SheetHolder::finishLoads() {
    // Work prefetched for sheets that nobody asked for is done with.
    prefetched.clear();
    const auto unfinished = [](const PackedSheet* sheet) { return !sheet->isFinished(); };
    // Each pass finishes one sheet whose pixels are ready, or sleeps 1 ms when none is, until
    // every sheet has pages.
    while (std::any_of(sheets.begin(), sheets.end(), unfinished)) {
        const auto ready = std::find_if(sheets.begin(), sheets.end(), [](const PackedSheet* sheet) {
            return !sheet->isFinished() && sheet->isPacked();
        });
        if (ready != sheets.end())
            (*ready)->finish();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Pages shared by several sheets count once.
std::vector<const SheetPages*> SheetHolder::allPages() const {
    std::vector<const SheetPages*> all;
    for (const PackedSheet* sheet : sheets)
        if (sheet->sheetPages() &&
            std::find(all.begin(), all.end(), sheet->sheetPages()) == all.end())
            all.push_back(sheet->sheetPages());
    return all;
}

// Four bytes per texel: a 2048 by 2048 page counts 16,777,216 bytes.
std::size_t SheetHolder::pageBytes() const {
    std::size_t bytes = 0;
    for (const SheetPages* pages : allPages())
        for (std::size_t i = 0; i < pages->pageCount(); ++i)
            bytes += std::size_t(pages->page(static_cast<int>(i)).getSize().x) *
                     pages->page(static_cast<int>(i)).getSize().y * 4;
    return bytes;
}

unsigned SheetHolder::largestPageSide() const {
    unsigned side = 0;
    for (const SheetPages* pages : allPages())
        for (std::size_t i = 0; i < pages->pageCount(); ++i)
            side = std::max({side, pages->page(static_cast<int>(i)).getSize().x,
                             pages->page(static_cast<int>(i)).getSize().y});
    return side;
}
