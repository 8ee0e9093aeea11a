/*
 * Builds and places the pieces the menu screens draw: white captions with black shadows, the
 * full-view background cut and the cursor, set in a column whose rows come from menuRowY.
 */
#include "frontend/MenuStyle.hpp"

#include "graphics/Drawing.hpp"
#include "graphics/SheetLoader.hpp"

namespace {

const float captionX = 224.8f;
const float shadowOffset = 10.f;
const float cursorX = 139.8f;
const float cursorDrop = 15.f;

} // namespace

// The text keeps the font by address, so the font must outlive it; the screens pass their own font
// members.
sf::Text makeCaption(const sf::Font& font, const sf::String& string, unsigned int size) {
    sf::Text caption;
    caption.setFont(font);
    caption.setFillColor(sf::Color::White);
    caption.setCharacterSize(size);
    caption.setString(string);
    return caption;
}

sf::Text makeShadow(const sf::Text& caption) {
    // The shadow keeps the caption's font, size and string; only the colour differs.
    sf::Text shadow = caption;
    shadow.setFillColor(sf::Color::Black);
    return shadow;
}

void setUpMenuBackground(sf::RectangleShape& background, const sf::Texture& menuSheet,
                         const sf::IntRect& rect) {
    background.setTextureRect(rect);
    background.setPosition(0.f, 0.f);
    // false leaves the rect set above in place instead of resizing it to the whole sheet.
    background.setTexture(&menuSheet, false);
}

void setUpMenuCursor(sf::RectangleShape& cursor, sf::Texture& cursorTexture, float side) {
    loadSheetTexture(cursorTexture, cursorPicturePath);
    cursor.setTexture(&cursorTexture);
    cursor.setSize(sf::Vector2f(side, side));
}

void drawMenuBackground(sf::RenderWindow& window, sf::RectangleShape& background) {
    // Set on each draw, stretching the cut to the 1024 by 768 view.
    background.setSize(sf::Vector2f(1024.f, 768.f));
    drawOnScreen(window, background);
}

void drawMenuRow(sf::RenderWindow& window, sf::Text& shadow, sf::Text& caption, int row) {
    const float y = menuRowY(row);
    // The shadow stands 10 right and 10 below its caption; e.g. row 0 puts the caption at (224.8,
    // 279.71429) and the shadow at (234.8, 289.71429).
    shadow.setPosition(captionX + shadowOffset, y + shadowOffset);
    caption.setPosition(captionX, y);
    drawOnScreen(window, shadow);
    drawOnScreen(window, caption);
}

void drawMenuCursor(sf::RenderWindow& window, sf::RectangleShape& cursor, int row) {
    // The cursor stands left of the captions, 15 below its row's y.
    cursor.setPosition(cursorX, menuRowY(row) + cursorDrop);
    drawOnScreen(window, cursor);
}
