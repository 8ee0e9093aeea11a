#pragma once

#include <SFML/Graphics/Color.hpp>
#include <cstddef>
#include <vector>

// The one rule for key colours, the same as createMaskFromColor with alpha 0 applied key by
// key: a texel of exactly a key colour, alpha included, keeps its colour and loses its alpha.
void maskKeyColours(sf::Uint8* pixels, std::size_t count, const std::vector<sf::Color>& keys);
