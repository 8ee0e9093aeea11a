#pragma once

#include "graphics/PackedSheet.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <memory>

// A stage's own sheet: the texture its layers point at, shown from pages no larger than the
// GPU takes, since a stage is wider than some GPUs' largest texture.
struct StageSheet {
    std::unique_ptr<sf::Texture> handle;
    std::unique_ptr<PackedSheet> pages;

    const sf::Texture* get() const { return handle.get(); }
};
