#pragma once

#include "graphics/SheetRequest.hpp"
#include "graphics/atlas/SheetCrops.hpp"

#include <memory>

// A sheet file decoded and cropped, on any thread. Nothing leaves it: a file too big for
// memory is unreadable like a broken one. Null for a file that is not a PNG.
std::shared_ptr<const SheetCrops> cropSheetFile(const SheetRequest& request);

// A file that is not a PNG, read by SFML, which knows the other kinds and says in its own
// words what it cannot read. Only the main thread may call it: SFML's messages go there.
SheetCrops cropOtherPicture(const SheetRequest& request, std::string& messages);
