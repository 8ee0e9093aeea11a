#pragma once

#include <SFML/Window/Keyboard.hpp>

// The one place the live keyboard is read; tests replace it to script what is held.
using KeyHeldFunction = bool (*)(sf::Keyboard::Key);

extern KeyHeldFunction keyHeldFunction;

inline bool isKeyHeld(int key) {
    return keyHeldFunction(static_cast<sf::Keyboard::Key>(key));
}
