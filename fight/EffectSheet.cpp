#include "fight/EffectSheet.hpp"

#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"

std::unique_ptr<sf::Texture> loadEffectSheet(const char* path) {
    auto sheet = std::make_unique<sf::Texture>();
    // A missing picture leaves the texture empty; SFML reports it and the fight goes on.
    loadSheetTexture(*sheet, path, {sheetKeyColour});
    return sheet;
}
