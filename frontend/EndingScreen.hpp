#pragma once

#include <SFML/Graphics.hpp>

// The two pictures of the player's fighter after the fourth story win.
struct EndingScreen {
    explicit EndingScreen(const sf::Texture* sheet);

    void show(int character);
    // One frame; true on the last one.
    bool update(sf::RenderTarget& window);

    const sf::Texture* sheet;
    int frameCounter = 0;
    int character = 0;
    bool shifted = false;
    sf::RectangleShape picture;
};
