#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <functional>

// The one rule for what of a sheet's rectangle shows: the smallest rectangle that holds
// every texel of it that is not fully transparent; empty if none does. Texels off the sheet
// show nothing. `rowOf` gives a row of the sheet, RGBA, or null for a row not at hand.
using RowOf = std::function<const sf::Uint8*(int y)>;
sf::IntRect shownPart(const RowOf& rowOf, sf::Vector2u sheetSize, const sf::IntRect& rect);
