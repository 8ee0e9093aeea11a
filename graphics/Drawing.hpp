#pragma once

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

// The one place the game draws; tests set a watcher to see every drawable as it goes on screen.
using DrawWatcher = void (*)(const sf::Drawable&);

extern DrawWatcher drawWatcher;

// A shape whose texture is a packed sheet's handle is shown from the sheet's atlas pages,
// as SFML would draw it from the whole sheet.
void drawOnScreen(sf::RenderTarget& target, const sf::Drawable& drawable);
