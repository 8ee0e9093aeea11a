#pragma once

#include <SFML/Graphics.hpp>
#include <array>

enum MainMenuItem { MenuStory = 0, MenuDuel = 1, MenuOptions = 2, MenuExit = 3, MenuItemCount = 4 };

// The hub of the front end. Return is the Game's to handle: it changes screen.
struct MainMenuScreen {
    MainMenuScreen(const sf::Texture* sharedTextures, const sf::Font& gameFont);
    // The captions point at this screen's own font.
    MainMenuScreen(const MainMenuScreen&) = delete;
    MainMenuScreen& operator=(const MainMenuScreen&) = delete;

    // W and S move the highlight, wrapping round; every key ends with the highlight refreshed.
    void handleKey(sf::Keyboard::Key key);
    void refreshHighlight();
    void draw(sf::RenderWindow& window);

    int selected = MenuStory;
    sf::Font font;
    std::array<sf::Text, MenuItemCount> items;
    std::array<sf::Text, MenuItemCount> shadows;
    sf::Texture cursorTexture;
    sf::RectangleShape cursor;
    sf::RectangleShape background;
};
