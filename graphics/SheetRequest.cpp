/*
 * Whole means the only rectangle asked for is wholePicture.
 */
#include "graphics/SheetRequest.hpp"

#include "graphics/atlas/SheetRects.hpp"

bool SheetRequest::isWholePicture() const {
    return rects.size() == 1 && rects[0] == wholePicture;
}
