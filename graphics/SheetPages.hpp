#pragma once

#include "graphics/atlas/PackedPixels.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A sheet as the GPU holds it: its pages as textures and where each rectangle went, made
// once and shared by every handle of the same request.
class SheetPages {
  public:
    // Uploads the pages; `messages` are what each load of the sheet reports.
    SheetPages(const PackedPixels& packed, bool wholePicture, std::string messages);

    bool readable() const { return isReadable; }
    // Null when the rectangle is not one the sheet was packed for; of a sheet packed whole,
    // the whole picture's placement for any rectangle.
    const AtlasPlacement* placementOf(const sf::IntRect& rect) const;
    const sf::Texture& page(int index) const { return *pages[index]; }
    std::size_t pageCount() const { return pages.size(); }
    sf::Vector2u sheetSize() const { return size; }
    const std::string& loadMessages() const { return messages; }

  private:
    bool isReadable;
    bool wholePicture;
    sf::Vector2u size;
    std::vector<std::unique_ptr<sf::Texture>> pages;
    std::map<RectKey, AtlasPlacement> placements;
    std::string messages;
};
