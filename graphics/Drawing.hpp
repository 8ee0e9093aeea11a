#pragma once

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

// The one place the game draws; tests set a watcher to see every drawable as it goes on screen.
using DrawWatcher = void (*)(const sf::Drawable&);

extern DrawWatcher drawWatcher;

inline void drawOnScreen(sf::RenderTarget& target, const sf::Drawable& drawable) {
    if (drawWatcher)
        drawWatcher(drawable);
    target.draw(drawable);
}
