#pragma once

#include "graphics/SheetPages.hpp"
#include "graphics/SheetRequest.hpp"
#include "graphics/atlas/PackedPixels.hpp"
#include "graphics/atlas/SheetCrops.hpp"

#include <future>
#include <memory>

class DecodePool;

// One decoding of one request, shared by every handle that asks for the same. The sheet is
// cropped on a worker as soon as it is asked for, even before the GPU's limit is known;
// the crops are laid out on pages of the GPU's size by a worker too, once a handle claims
// the job, so a small GPU decodes nothing twice.
class SheetJob {
  public:
    SheetJob(SheetRequest request, DecodePool& pool);

    const SheetRequest& request() const { return asked; }
    // Zero until a handle has claimed the job.
    int pageSide() const { return side; }
    // Lays the crops out on pages of this size once they are made; the first claim decides.
    void layOutFor(int pageSide);
    // Whether pages would not wait.
    bool isReady() const;
    // Waits for the pixels and makes the pages, once; only the main thread may call it.
    std::shared_ptr<const SheetPages> pages();

  private:
    SheetRequest asked;
    DecodePool& pool;
    int side = 0;
    std::shared_future<std::shared_ptr<const SheetCrops>> crops;
    std::shared_future<std::shared_ptr<const PackedPixels>> packed;
    std::shared_ptr<const SheetPages> made;
};
