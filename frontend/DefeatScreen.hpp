#pragma once

#include <SFML/Graphics.hpp>
#include <vector>

// The picture shown after a lost story fight.
struct DefeatScreen {
    explicit DefeatScreen(const sf::Texture* sheet);

    // What the screen can show from its sheet.
    static std::vector<sf::IntRect> menuSheetCells();

    void show();
    // One frame; true on the last one.
    bool update(sf::RenderTarget& window);

    const sf::Texture* sheet;
    int frameCounter = 0;
    sf::RectangleShape picture;
};
