#pragma once

#include "fight/stages/BackgroundManager.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <cstddef>
#include <vector>

// The software renderer spends most of a fight frame blending the stage's layers, which are
// larger than the screen and see-through in wide bands. A layer's clip is the window pixels
// (top-down) where drawing it can change something: those that show a texel of it that is not
// fully transparent and that no fully opaque row of a layer above hides. Drawing each layer
// cut to its clip leaves every pixel as drawing it whole would.
std::vector<sf::IntRect> layerClips(const BackgroundManager& stage, const sf::RenderTarget& target);

// Cuts the stage layers to their clips while the fight's draw list is drawn, its stage layers
// first; the drawing after them is not cut.
class LayerClipping {
  public:
    LayerClipping(const BackgroundManager& stage, sf::RenderTarget& target);
    ~LayerClipping();
    LayerClipping(const LayerClipping&) = delete;
    LayerClipping& operator=(const LayerClipping&) = delete;

    // Before each drawing, in draw-list order.
    void next();

  private:
    sf::RenderTarget& target;
    const std::vector<sf::IntRect> clips;
    std::size_t drawn = 0;
};
