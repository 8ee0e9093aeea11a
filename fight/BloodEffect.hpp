#pragma once

#include "graphics/PackedSheet.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <memory>
#include <vector>

// Every rectangle a splash can show from its sheet.
std::vector<sf::IntRect> bloodSheetCells();
// Starts decoding the splashes' sheet as every BloodEffect will ask for it.
void prefetchBloodSheet();

// A splash of blood played once, cell by cell, where a hit lands.
class BloodEffect {
  public:
    BloodEffect();

    void start(int kind, sf::Vector2f position);
    // Once per frame: paces the steps of a run.
    void advance();
    // Shows the next cell; true when the run is over.
    bool step();

    // The effect's own copy of the menu sheet, packed with its cells alone.
    std::unique_ptr<sf::Texture> sheet;
    std::unique_ptr<PackedSheet> packedSheet;
    sf::RectangleShape shape;
    int frameCounts[4] = {5, 6, 7, 18};
    int frame = 0;
    bool finished = true;
    int kind = 0;
    float stepTimer = 0.f;
};
