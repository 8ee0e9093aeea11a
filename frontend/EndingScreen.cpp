/*
 * Plays a fighter's two-picture ending: show picks the fighter's first picture on the endings
 * sheet and rewinds the count, and each update draws it, sliding the cut to the second picture
 * halfway through. The constructor shows the showcase fighter, so a picture is in place before any
 * story ends.
 */
#include "frontend/EndingScreen.hpp"

#include "fight/CharacterTable.hpp"
#include "frontend/SheetPicture.hpp"
#include "graphics/Drawing.hpp"

namespace {

const int secondPictureAfter = 450;
const int lastFrameAfter = 900;
// The second picture of every ending lies this far right of the first.
const int secondPictureShift = 403;
// Shown until a story run reaches its ending.
const int showcaseCharacter = CharMirelVasque;

struct EndingPicture {
    int character;
    sf::Vector2i firstCorner;
};

const EndingPicture endingPictures[] = {
    {CharDorsanPell, {5, 5}},
    {CharTavoRenn, {812, 264}},
    {CharVantrix, {5, 523}},
    {CharMirelVasque, {5, 782}},
};

sf::IntRect firstPicture(int character) {
    for (const EndingPicture& ending : endingPictures) {
        if (ending.character == character)
            return {ending.firstCorner, {399, 254}};
    }
    // A fighter missing from the table gets a cell of the same size at the sheet's top-left
    // corner.
    return {0, 0, 399, 254};
}

} // namespace

EndingScreen::EndingScreen(const sf::Texture* sheet) : sheet(sheet) {
    show(showcaseCharacter);
}

void EndingScreen::show(int shownCharacter) {
    character = shownCharacter;
    frameCounter = 0;
    shifted = false;
    picture = makeSheetPicture(sheet, firstPicture(character), fullViewSize);
}

bool EndingScreen::update(sf::RenderTarget& window) {
    ++frameCounter;
    // Tested every frame but applied once: past frame 450 the cut moves 403 right, e.g. Tavo
    // Renn's corner (812, 264) becomes (1215, 264); shifted blocks a second move until show clears
    // it.
    if (frameCounter > secondPictureAfter && !shifted) {
        shifted = true;
        sf::IntRect rect = picture.getTextureRect();
        rect.left += secondPictureShift;
        picture.setTextureRect(rect);
    }
    drawOnScreen(window, picture);
    return frameCounter > lastFrameAfter;
}
