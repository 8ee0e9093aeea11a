/*
 * Uploads a PackedPixels result as one texture per page and answers placement lookups by
 * rectangle.
 */
#include "graphics/SheetPages.hpp"

SheetPages::SheetPages(const PackedPixels& packed, bool wholePicture, std::string messages)
    : isReadable(packed.readable), wholePicture(wholePicture), size(packed.sheetSize),
      placements(packed.placements), messages(std::move(messages)) {
    for (const AtlasPage& pixels : packed.pages) {
        auto texture = std::make_unique<sf::Texture>();
        // A page whose texture cannot be created is still pushed, so page indexes stay aligned
        // with the placements.
        if (texture->create(pixels.size.x, pixels.size.y))
            texture->update(pixels.pixels.data());
        pages.push_back(std::move(texture));
    }
}

const AtlasPlacement* SheetPages::placementOf(const sf::IntRect& rect) const {
    const auto found = placements.find(rectKey(wholePicture ? ::wholePicture : rect));
    return found == placements.end() ? nullptr : &found->second;
}
