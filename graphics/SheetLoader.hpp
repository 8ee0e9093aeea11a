#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <string>
#include <thread>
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

// The same, with the decoding started at construction so that the caller can go on
// meanwhile: finish leaves the images as loadSheetImages would, with SFML's messages
// for what could not be decoded printed there, in order. Nothing may touch the images
// before.
class SheetImageLoads {
  public:
    explicit SheetImageLoads(std::vector<SheetImageLoad> loads);
    ~SheetImageLoads();
    SheetImageLoads(const SheetImageLoads&) = delete;
    SheetImageLoads& operator=(const SheetImageLoads&) = delete;

    void finish();

  private:
    void decode(std::size_t i);
    void readWhatWeCannot(std::size_t i);
    void joinDecoders();

    std::vector<SheetImageLoad> loads;
    std::vector<char> decoded;
    std::vector<std::string> failures;
    std::vector<std::thread> decoders;
};

// The texture as loadSheetImage and loadFromImage would leave it. Other cores decode the
// sheet a band of rows at a time while this thread has the graphics driver make room for
// it and uploads the bands: the decoded sheet is never held whole.
void loadSheetTexture(sf::Texture& texture, const std::string& path,
                      const std::vector<sf::Color>& keys = {});
