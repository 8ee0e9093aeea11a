#include "frontend/DefeatScreen.hpp"

#include "frontend/SheetPicture.hpp"
#include "graphics/Drawing.hpp"

namespace {

const int lastFrameAfter = 280;

} // namespace

DefeatScreen::DefeatScreen(const sf::Texture* sheet) : sheet(sheet) {
    show();
}

void DefeatScreen::show() {
    frameCounter = 0;
    picture = makeSheetPicture(sheet, {4010, 1551, 400, 254}, fullViewSize);
}

bool DefeatScreen::update(sf::RenderTarget& window) {
    ++frameCounter;
    drawOnScreen(window, picture);
    return frameCounter > lastFrameAfter;
}
