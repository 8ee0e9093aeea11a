#include "fight/BloodEffect.hpp"

#include "graphics/SharedTextures.hpp"

#include <algorithm>
#include <iostream>

namespace {

// One kind's cells on the menu sheet, standing in a row 1 pixel apart.
struct BloodCells {
    int width;
    int height;
    int top;
    int firstLeft;
    int cellCount;
};

constexpr int bloodKinds = 4;

// Kind 3 has three cells and holds the last one for the rest of its steps.
const BloodCells bloodCells[bloodKinds] = {
    {60, 31, 360, 5406, 5},
    {68, 36, 393, 5406, 6},
    {49, 64, 246, 5406, 7},
    {48, 46, 312, 5609, 3},
};

bool isBloodKind(int kind) {
    return kind >= 0 && kind < bloodKinds;
}

sf::IntRect bloodCell(const BloodCells& cells, int cell) {
    return {cells.firstLeft + (cells.width + 1) * cell, cells.top, cells.width, cells.height};
}

const std::string bloodSheetPath = "resources/Sprites/Varios/Menus.png";
const std::vector<sf::Color> bloodSheetKeys = {sheetKeyColour};

} // namespace

std::vector<sf::IntRect> bloodSheetCells() {
    std::vector<sf::IntRect> rects;
    for (const BloodCells& cells : bloodCells)
        for (int cell = 0; cell < cells.cellCount; ++cell)
            rects.push_back(bloodCell(cells, cell));
    return rects;
}

void prefetchBloodSheet() {
    prefetchSheet(bloodSheetPath, bloodSheetKeys, bloodSheetCells());
}

BloodEffect::BloodEffect()
    : sheet(std::make_unique<sf::Texture>()),
      packedSheet(std::make_unique<PackedSheet>(*sheet, bloodSheetPath, bloodSheetKeys,
                                                bloodSheetCells())) {
    shape.setSize({0.f, 0.f});
    shape.setTexture(sheet.get());
    // A splash is drawn once before its first step shows a cell: it must not cut
    // the whole sheet then.
    shape.setTextureRect(bloodCell(bloodCells[0], 0));
    std::cout << "[!] Loaded blood textures." << std::endl;
}

void BloodEffect::start(int kind, sf::Vector2f position) {
    shape.setPosition(position);
    this->kind = kind;
    finished = false;
}

void BloodEffect::advance() {
    if (static_cast<double>(stepTimer) >= 0.05) {
        stepTimer = 0.f;
        if (!finished) {
            finished = step();
        }
    } else {
        stepTimer += 0.015f;
    }
}

bool BloodEffect::step() {
    // A kind without cells has no steps: its run ends at once.
    const int steps = isBloodKind(kind) ? frameCounts[kind] : 0;
    if (frame >= steps) {
        frame = 0;
        return true;
    }
    const BloodCells& cells = bloodCells[kind];
    const int cell = std::min(frame, cells.cellCount - 1);
    shape.setSize({static_cast<float>(cells.width), static_cast<float>(cells.height)});
    shape.setScale(3.f, 3.f);
    shape.setTextureRect(bloodCell(cells, cell));
    frame += 1;
    return false;
}
