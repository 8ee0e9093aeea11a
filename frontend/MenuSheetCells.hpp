#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <vector>

// Every rectangle the fight's HUD and the front-end screens can ever show from the
// shared menu sheet; mirrored ones are listed as they are set.
std::vector<sf::IntRect> menuSheetCells();
