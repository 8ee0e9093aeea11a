#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <string>
#include <vector>

// A small picture held whole: the icon, the cursor, the specials' sheet, and a stage's sheet
// while its cells are measured. The same pixels and messages as sf::Image::loadFromFile and
// createMaskFromColor, key by key, with alpha 0: PNGs are decoded by our own row source, and
// one we refuse is reported in SFML's form, since SFML's decoder can spin for ever on some
// broken ones; SFML reads every other kind.
void loadSheetImage(sf::Image& image, const std::string& path,
                    const std::vector<sf::Color>& keys = {});

// The same as a texture.
void loadSheetTexture(sf::Texture& texture, const std::string& path,
                      const std::vector<sf::Color>& keys = {});
