/*
 * Draws the main menu's captions over the shared menu background and moves the highlight with W
 * and S; the Game reads selected when Return is released.
 */
#include "frontend/MainMenuScreen.hpp"

#include "frontend/MenuStyle.hpp"
#include "graphics/SharedTextures.hpp"
#include "sound/SoundBanks.hpp"

namespace {

const char* const itemCaptions[MenuItemCount] = {"STORY", "DUEL", "OPTIONS", "EXIT"};

} // namespace

MainMenuScreen::MainMenuScreen(const sf::Texture* sharedTextures, const sf::Font& gameFont)
    : font(gameFont) {
    for (int i = 0; i < MenuItemCount; ++i) {
        // Each shadow is made from its finished caption, so it shares the caption's font, size and
        // string.
        items[i] = makeCaption(font, itemCaptions[i], 70);
        shadows[i] = makeShadow(items[i]);
    }
    setUpMenuBackground(background, sharedTextures[TextureMenus], menuBackgroundRect);
    setUpMenuCursor(cursor, cursorTexture, 70.f);
}

void MainMenuScreen::handleKey(sf::Keyboard::Key key) {
    if (key == sf::Keyboard::S) {
        playSound(BankUi, UiMoveMain);
        // One row down, wrapping from EXIT to STORY.
        selected = (selected + 1) % MenuItemCount;
    } else if (key == sf::Keyboard::W) {
        playSound(BankUi, UiMoveMain);
        // Adding MenuItemCount keeps the sum non-negative: from STORY, (0 + 4 - 1) % 4 = 3, EXIT.
        selected = (selected + MenuItemCount - 1) % MenuItemCount;
    }
    refreshHighlight();
}

void MainMenuScreen::refreshHighlight() {
    for (int i = 0; i < MenuItemCount; ++i)
        items[i].setFillColor(i == selected ? highlightColour : sf::Color::White);
}

void MainMenuScreen::draw(sf::RenderWindow& window) {
    // Refreshed every frame so the colour follows selected wherever it was changed.
    refreshHighlight();
    drawMenuBackground(window, background);
    for (int i = 0; i < MenuItemCount; ++i)
        drawMenuRow(window, shadows[i], items[i], i);
    drawMenuCursor(window, cursor, selected);
}
