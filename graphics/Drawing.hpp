#pragma once

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

// The one place the game draws; tests set a watcher to see every drawable as it goes on screen.
using DrawWatcher = void (*)(const sf::Drawable&);

extern DrawWatcher drawWatcher;

// A shape whose texture is a packed sheet's handle is shown from the sheet's atlas pages,
// as SFML would draw it from the whole sheet; of a sheet whose pages are not made yet,
// nothing is drawn, since a draw never waits on a decoding.
void drawOnScreen(sf::RenderTarget& target, const sf::RectangleShape& shape);
void drawOnScreen(sf::RenderTarget& target, const sf::Text& text);
