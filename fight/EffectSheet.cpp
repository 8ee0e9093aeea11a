#include "fight/EffectSheet.hpp"

#include "frontend/SharedTextures.hpp"

#include <SFML/Graphics/Image.hpp>

std::unique_ptr<sf::Texture> loadEffectSheet(const char* path) {
    auto sheet = std::make_unique<sf::Texture>();
    sf::Image image;
    // A missing picture leaves the texture empty; SFML reports it and the fight goes on.
    image.loadFromFile(path);
    image.createMaskFromColor(sheetKeyColour, 0);
    sheet->loadFromImage(image);
    return sheet;
}
