#pragma once

#include <SFML/Graphics/Texture.hpp>

// Slots of the shared texture array that the program entry owns.
enum SharedTexture {
    TextureMenus = 0,
    TextureBios = 1,
    TextureEndings = 2,
    TextureIcon = 3,
    SharedTextureCount = 10
};

const sf::Color menuKeyColour(245, 10, 237);
const sf::Color sheetKeyColour(165, 231, 255);
