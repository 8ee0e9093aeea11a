#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <optional>
#include <vector>

// Where a layer stands on screen, in view units (top-left corner).
struct LayerPlace {
    sf::Vector2f size;
    sf::Vector2f position;
};

// One layer: its sheet rectangle, and a new place where it differs from the
// layer before it.
struct LayerRow {
    sf::IntRect rect;
    std::optional<LayerPlace> place = std::nullopt;
};

// Everything that tells one stage from another.
struct StageRow {
    const char* sheetFile;
    int floor;
    int fighterLimitLeft;
    int fighterLimitRight;
    int cameraLimitLeft;
    int cameraLimitRight;
    LayerPlace firstPlace;
    std::vector<LayerRow> layers;
};

// The row of a StageId from 0 to 4.
const StageRow& stageRow(int stageId);

// The Ashgarth crowd strip: three cells stacked in one column, a normal and a
// cheering set; step is 0 to 2.
sf::IntRect crowdCellRect(bool cheering, int step);
constexpr int crowdCells = 3;
