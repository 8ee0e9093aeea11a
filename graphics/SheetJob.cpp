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

} // namespace

SheetJob::SheetJob(SheetRequest request, DecodePool& pool) : asked(std::move(request)) {
    auto done = std::make_shared<std::promise<std::shared_ptr<const SheetCrops>>>();
    crops = done->get_future().share();
    pool.run([done, request = asked] { done->set_value(cropSheetFile(request)); });
}

bool SheetJob::isReady() const {
    return made || crops.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const SheetPages> SheetJob::pages(int pageSide) {
    if (made)
        return made;
    std::shared_ptr<const SheetCrops> cropped = crops.get();
    std::string sfmlMessages;
    if (!cropped)
        cropped = std::make_shared<const SheetCrops>(cropOtherPicture(asked, sfmlMessages));
    const PackedPixels packed = layOut(*cropped, pageSide);
    // The crops go once their pages are made.
    crops = {};
    made = std::make_shared<const SheetPages>(packed, asked.isWholePicture(),
                                              sfmlMessages + messagesOf(asked, packed, pageSide));
    return made;
}
