#include "frontend/MenuSheetCells.hpp"
std::vector<sf::IntRect> menuSheetCells() { return {}; }
