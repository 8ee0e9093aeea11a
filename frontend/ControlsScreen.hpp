#pragma once

#include "sound/Settings.hpp"

#include <SFML/Graphics.hpp>
#include <array>
#include <string>

// The display text of a key code; codes outside the key table read "Unknow".
std::string keyName(int key);

// The sixteen key bindings in two columns, player 1 left and player 2 right.
// Return waits for a key; the next released key other than Escape and
// BackSpace becomes the highlighted row's binding.
struct ControlsScreen {
    ControlsScreen(const sf::Texture* sharedTextures, const sf::Font& gameFont);
    // The texts point at this screen's own font.
    ControlsScreen(const ControlsScreen&) = delete;
    ControlsScreen& operator=(const ControlsScreen&) = delete;

    // Colours and key names brought up to date with the bindings.
    void refresh();
    void draw(sf::RenderWindow& window);
    // While waiting: the key becomes the selected row's binding.
    void bindKey(int key);
    // One released key; true when it leaves the screen (Escape or BackSpace).
    bool handleKey(int key);

    int blinkCounter = 0;
    bool blinkOn = false;
    bool waitingForKey = false;
    bool rightColumn = false;
    int selectedRow = BindP1Back;
    sf::Font font;
    std::array<sf::Text, BindingCount> labels;
    std::array<sf::Text, BindingCount> keyNames;
    std::array<sf::Text, BindingCount> shadows;
    sf::RectangleShape background;
    sf::Texture cursorTexture;
    sf::RectangleShape cursor;

  private:
    void handleMenuKey(int key);
    void moveWithinColumn(int step);
    void switchColumn(bool toRight);
    int columnFirstRow() const;
    void blink();
    void placeRow(int row);
};
