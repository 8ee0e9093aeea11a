#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <string>
#include <vector>

// Loading a sprite sheet the straightforward way (sf::Image::loadFromFile, each key colour
// made transparent with createMaskFromColor and alpha 0, sf::Texture::loadFromImage) spends
// most of the start-up in SFML's PNG decoder. These give the same pixels, textures and
// error messages in a fraction of the time.

// The image as sf::Image::loadFromFile and createMaskFromColor, key by key, would leave it.
void loadSheetImage(sf::Image& image, const std::string& path,
                    const std::vector<sf::Color>& keys = {});

// Several images loaded as loadSheetImage would, decoded side by side on cores of their own.
struct SheetImageLoad {
    sf::Image* image;
    std::string path;
    std::vector<sf::Color> keys;
};
void loadSheetImages(const std::vector<SheetImageLoad>& loads);

// The texture as loadSheetImage and loadFromImage would leave it. Another core decodes the
// sheet while this thread has the graphics driver make room for it.
void loadSheetTexture(sf::Texture& texture, const std::string& path,
                      const std::vector<sf::Color>& keys = {});

// The texture as sf::Texture::loadFromFile would leave it, loaded the same way.
void loadTextureFile(sf::Texture& texture, const std::string& path);

// While one exists, the memory the sheets are decoded into is kept from one load to the
// next: touching fresh memory costs about as much as decoding into it. The start-up,
// which loads one large sheet after another, keeps one for as long as it loads.
class SheetBatch {
  public:
    SheetBatch();
    ~SheetBatch();
    SheetBatch(const SheetBatch&) = delete;
    SheetBatch& operator=(const SheetBatch&) = delete;
};
