#pragma once

#include <SFML/Graphics.hpp>

// The look the main menu and the options share: one background picture,
// white captions with black shadows, the highlighted caption yellow.

const sf::Color highlightColour(255, 255, 0, 255);

// The menu sheet's cut that every menu screen shows behind its rows.
const sf::IntRect menuBackgroundRect(1440, 885, 390, 250);

const char* const cursorPicturePath = "resources/Imagenes/Menus/icon30x30.png";

// Rows stand 70 units apart; the sum is taken in single precision.
inline float menuRowY(int row) {
    return 100.f + 109.71429f + 70.f * static_cast<float>(row + 1);
}

sf::Text makeCaption(const sf::Font& font, const sf::String& string, unsigned int size);
sf::Text makeShadow(const sf::Text& caption);

// The full-view background cut from the shared menu sheet.
void setUpMenuBackground(sf::RectangleShape& background, const sf::Texture& menuSheet,
                         const sf::IntRect& rect);
void drawMenuBackground(sf::RenderWindow& window, sf::RectangleShape& background);

// Loads the cursor picture and shows it whole, stretched to a square of the given side.
void setUpMenuCursor(sf::RectangleShape& cursor, sf::Texture& cursorTexture, float side);

// Shadow and caption at a row of the menu column, shadow first.
void drawMenuRow(sf::RenderWindow& window, sf::Text& shadow, sf::Text& caption, int row);
void drawMenuCursor(sf::RenderWindow& window, sf::RectangleShape& cursor, int row);
