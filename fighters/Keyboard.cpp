/*
 * Points the key query at SFML's live keyboard until something reassigns it.
 */
#include "fighters/Keyboard.hpp"

KeyHeldFunction keyHeldFunction = &sf::Keyboard::isKeyPressed;
