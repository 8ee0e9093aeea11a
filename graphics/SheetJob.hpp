#pragma once

#include "graphics/SheetPages.hpp"
#include "graphics/SheetRequest.hpp"
#include "graphics/atlas/SheetCrops.hpp"

#include <future>
#include <memory>

class DecodePool;

// One decoding of one request, shared by every handle that asks for the same. The sheet is
// cropped on a worker; the crops are laid out on pages once the GPU's limit is known, so a
// small GPU decodes nothing twice.
class SheetJob {
  public:
    SheetJob(SheetRequest request, DecodePool& pool);

    const SheetRequest& request() const { return asked; }
    // Whether pages would not wait.
    bool isReady() const;
    // Waits for the crops and makes the pages, once; only the main thread may call it.
    std::shared_ptr<const SheetPages> pages(int pageSide);

  private:
    SheetRequest asked;
    std::shared_future<std::shared_ptr<const SheetCrops>> crops;
    std::shared_ptr<const SheetPages> made;
};
