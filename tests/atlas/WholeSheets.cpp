#include "graphics/PackedSheet.hpp"
#include "graphics/atlas/AtlasLayout.hpp"

namespace {

// Every frame of this program is compared with the same frame drawn from the whole sheets,
// on pages small enough that each big sheet spans several.
const bool wholeSheetsKept = [] {
    keepWholeSheets = true;
    atlasPageSide = 1024;
    return true;
}();

} // namespace
