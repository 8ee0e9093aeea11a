#pragma once

#include <SFML/Graphics/Texture.hpp>
#include <memory>

// An effect's own copy of a sheet, with the sheet key colour made transparent.
std::unique_ptr<sf::Texture> loadEffectSheet(const char* path);
