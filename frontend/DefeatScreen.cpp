/*
 * Shows one stretched picture from the menu sheet for a fixed run of frames; show rewinds the
 * count and rebuilds the picture, and update draws it and reports when time is up.
 */
#include "frontend/DefeatScreen.hpp"

#include "frontend/SheetPicture.hpp"
#include "graphics/Drawing.hpp"

namespace {

const int lastFrameAfter = 280;
const sf::IntRect pictureCell(4010, 1551, 400, 254);

} // namespace

DefeatScreen::DefeatScreen(const sf::Texture* sheet) : sheet(sheet) {
    show();
}

std::vector<sf::IntRect> DefeatScreen::menuSheetCells() {
    return {pictureCell};
}

void DefeatScreen::show() {
    frameCounter = 0;
    picture = makeSheetPicture(sheet, pictureCell, fullViewSize);
}

bool DefeatScreen::update(sf::RenderTarget& window) {
    ++frameCounter;
    drawOnScreen(window, picture);
    // Returns true from frame 281 on, so the caller leaves after about 280 frames.
    return frameCounter > lastFrameAfter;
}
