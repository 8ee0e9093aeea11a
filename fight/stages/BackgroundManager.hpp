#pragma once

#include "fight/stages/CellAlpha.hpp"
#include "fight/stages/StageId.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <vector>

// While set, the Ashgarth crowd shows its cheering cells.
extern bool crowdCheering;

// Base of the five stages. A bare one has no layers; it only writes the
// geometry defaults that hold until the first fight builds a real stage.
class BackgroundManager {
  public:
    BackgroundManager();
    virtual ~BackgroundManager() = default;
    // Layers point at the stage's own sheet, so a stage is never copied.
    BackgroundManager(const BackgroundManager&) = delete;
    BackgroundManager& operator=(const BackgroundManager&) = delete;

    // One frame: applies the pending world scroll with parallax and animates the crowd.
    void update();

    sf::Vector2f p1Start;
    sf::Vector2f p2Start;
    int stageType = 0;
    int animStep = 0;
    int animCounter = 0;
    int animPeriod = 0;
    std::vector<sf::RectangleShape> layers;
    // Every cell the layers show, measured once when the stage is built.
    std::vector<CellAlpha> cellAlphas;

  private:
    double parallaxFactor(std::size_t layer) const;
    void scrollLayers();
    void animateCrowd();
};
