#include "graphics/PackedSheet.hpp"
#include "graphics/SheetAtlas.hpp"

#include <cstdlib>

namespace {

// Every frame of this program is compared with the same frame drawn from the whole sheets.
// The page side may come from the environment, so that a run spreads each sheet over pages.
const bool wholeSheetsKept = [] {
    keepWholeSheets = true;
    if (const char* side = std::getenv("GK_ATLAS_PAGE_SIDE"))
        atlasPageSide = std::atoi(side);
    return true;
}();

} // namespace
