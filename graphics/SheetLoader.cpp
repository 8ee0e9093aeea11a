/*
 * Loads a whole sheet as an image or a texture. PNGs go through decodePng, with its reason
 * reported in SFML's wording; other kinds go through SFML. Key colours are masked afterwards.
 */
#include "graphics/SheetLoader.hpp"

#include "graphics/KeyColours.hpp"
#include "graphics/OtherPictures.hpp"
#include "graphics/png/DecodePng.hpp"
#include "graphics/png/PngRows.hpp"

#include <SFML/System/Err.hpp>

namespace {

// An exception, such as running out of memory, leaves the image empty with that reason instead of
// escaping.
bool decode(sf::Image& image, const std::string& path, std::string& failure) {
    try {
        return decodePng(path, image, &failure);
    } catch (const std::exception&) {
        image = sf::Image();
        failure = "Out of memory";
        return false;
    }
}

} // namespace

void loadSheetImage(sf::Image& image, const std::string& path, const std::vector<sf::Color>& keys) {
    std::string failure;
    if (!isPngFile(path))
        loadOtherPicture(image, path);
    else if (!decode(image, path, failure))
        sf::err() << "Failed to load image \"" << path << "\". Reason: " << failure << std::endl;
    const std::size_t texels = std::size_t(image.getSize().x) * image.getSize().y;
    // A failed load leaves no pixels, so masking is skipped.
    if (texels > 0)
        maskKeyColours(const_cast<sf::Uint8*>(image.getPixelsPtr()), texels, keys);
}

void loadSheetTexture(sf::Texture& texture, const std::string& path,
                      const std::vector<sf::Color>& keys) {
    sf::Image image;
    loadSheetImage(image, path, keys);
    texture.loadFromImage(image);
}
