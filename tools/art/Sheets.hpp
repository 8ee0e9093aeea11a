#pragma once

#include "tools/art/Canvas.hpp"

#include <string>
#include <vector>

// Draws one part of a sheet. The parts of one sheet run at the same time on different
// threads, so each must paint only its own pixels.
using DrawPart = void (*)(Canvas&);

struct Sheet {
    std::string path; // relative to the build directory
    int width;
    int height;
    Colour empty; // what every pixel that no part painted becomes: the key colour
    std::vector<DrawPart> parts;
};

// Adds a sheet to the generator. Declare one at namespace scope in the sheet's own source:
//   const SheetRegistration menus{{"resources/Sprites/Varios/Menus.png", 5824, 1808, sheetKey,
//                                  {drawMenuScreens, drawHud}}};
struct SheetRegistration {
    explicit SheetRegistration(Sheet sheet);
};

// Every registered sheet, in path order.
std::vector<Sheet> registeredSheets();
