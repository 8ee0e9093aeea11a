#pragma once

#include "fight/stages/BackgroundManager.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <cstddef>
#include <vector>

// The software renderer spends most of a fight frame blending the stage's layers, which are
// larger than the screen and see-through in wide bands. A layer's clip is the window pixels
// (top-down) where drawing it can change something: those that show a texel of it that is not
// fully transparent and that no fully opaque row of a layer above hides. Drawing each layer
// cut to its clip leaves every pixel as drawing it whole would.
std::vector<sf::IntRect> layerClips(const BackgroundManager& stage, const sf::RenderTarget& target);

// The window pixels that may show a texel of the shape's cell that is not fully transparent.
sf::IntRect shownClip(const sf::RectangleShape& shape, const CellAlpha& alpha,
                      const sf::RenderTarget& target);

// A drawing and the window pixels it is cut to.
struct DrawClip {
    const sf::Drawable* drawable;
    sf::IntRect pixels;
};

// Cuts each drawing that has a clip to it, while a list of drawings is drawn; the others are
// not cut.
class DrawClipping {
  public:
    DrawClipping(sf::RenderTarget& target, std::vector<DrawClip> clips);
    ~DrawClipping();
    DrawClipping(const DrawClipping&) = delete;
    DrawClipping& operator=(const DrawClipping&) = delete;

    // Before each drawing.
    void before(const sf::Drawable& drawable);

  private:
    sf::RenderTarget& target;
    const std::vector<DrawClip> clips;
    bool cutting = false;
};
