#include "graphics/SheetJob.hpp"

#include "graphics/DecodePool.hpp"
#include "graphics/SheetDecoding.hpp"
#include "graphics/atlas/AtlasLayout.hpp"

#include <chrono>
#include <sstream>

namespace {

std::string messagesOf(const SheetRequest& request, const PackedPixels& packed, int pageSide) {
    std::ostringstream text;
    // In SFML's words, as for any other picture it could not read.
    if (!packed.readable && !packed.failure.empty())
        text << "Failed to load image \"" << request.path << "\". Reason: " << packed.failure
             << "\n";
    if (!packed.unplaced.empty())
        text << "Failed to pack \"" << request.path << "\": " << packed.unplaced.size()
             << " rectangles fit in no atlas page of " << pageSide << "x" << pageSide
             << " (the first is " << packed.unplaced.front() << "); they are not drawn\n";
    return text.str();
}

template <typename Result> bool isDone(const std::shared_future<Result>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Nothing leaves a layout: one that runs out of memory leaves the sheet unreadable.
std::shared_ptr<const PackedPixels> layOutSafely(const SheetCrops& crops, int pageSide) {
    try {
        return std::make_shared<const PackedPixels>(layOut(crops, pageSide));
    } catch (const std::exception&) {
        return std::make_shared<const PackedPixels>(
            layOut(unreadableCrops("Out of memory"), pageSide));
    }
}

} // namespace

SheetJob::SheetJob(SheetRequest request, DecodePool& pool) : asked(std::move(request)), pool(pool) {
    auto done = std::make_shared<std::promise<std::shared_ptr<const SheetCrops>>>();
    crops = done->get_future().share();
    pool.run([done, request = asked] { done->set_value(cropSheetFile(request)); });
}

// The pool takes tasks in order, so the cropping has begun by the time this waits for it.
void SheetJob::layOutFor(int pageSide) {
    if (side != 0)
        return;
    side = pageSide;
    auto done = std::make_shared<std::promise<std::shared_ptr<const PackedPixels>>>();
    packed = done->get_future().share();
    pool.run([done, cropped = std::move(crops), pageSide] {
        const std::shared_ptr<const SheetCrops> sheet = cropped.get();
        // A file that is not a PNG is read by SFML, on the main thread.
        done->set_value(sheet ? layOutSafely(*sheet, pageSide) : nullptr);
    });
}

bool SheetJob::isReady() const {
    return made || (packed.valid() ? isDone(packed) : isDone(crops));
}

std::shared_ptr<const SheetPages> SheetJob::pages() {
    if (made)
        return made;
    std::shared_ptr<const PackedPixels> pixels = packed.get();
    std::string sfmlMessages;
    if (!pixels)
        pixels = layOutSafely(cropOtherPicture(asked, sfmlMessages), side);
    packed = {};
    made = std::make_shared<const SheetPages>(*pixels, asked.isWholePicture(),
                                              sfmlMessages + messagesOf(asked, *pixels, side));
    return made;
}
