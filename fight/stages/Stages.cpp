/*
 * Builds each of the five stages from its data row. It loads the sheet image, wraps it in a
 * texture shown through pages, writes the shared fight geometry, makes one textured rectangle per
 * layer and measures each cell's transparency. Each stage class runs buildStage on itself in its
 * constructor, and makeStage picks the class from an index.
 */
#include "fight/stages/Stages.hpp"

#include "fight/stages/StageRows.hpp"
#include "fighters/StageGeometry.hpp"
#include "graphics/SheetLoader.hpp"

namespace {

// Written into animPeriod for every stage, not only Ashgarth. The two start x values are paired
// with the stage floor as y.
constexpr int crowdPeriod = 10;
constexpr float p1StartX = -50.f;
constexpr float p2StartX = 400.f;

void applyGeometry(const StageRow& row) {
    // These are globals shared with the fighter code, so building a stage replaces whatever limits
    // the stage built before it set.
    floorY = row.floor;
    fighterLimitLeft = row.fighterLimitLeft;
    fighterLimitRight = row.fighterLimitRight;
    cameraLimitLeft = row.cameraLimitLeft;
    cameraLimitRight = row.cameraLimitRight;
}

void placeShape(sf::RectangleShape& shape, const LayerPlace& place) {
    shape.setSize(place.size);
    shape.setPosition(place.position);
}

void buildLayers(BackgroundManager& stage, const StageRow& row, const sf::Texture& sheet) {
    // One shape is reused for every layer, so a layer with no place of its own keeps the last
    // place set. In Ashgarth, the layer after the crowd strip sets a new place, and the last layer
    // keeps it.
    sf::RectangleShape shape;
    shape.setTexture(&sheet);
    placeShape(shape, row.firstPlace);
    // A scale of 1 keeps the size set from the place as the on-screen size.
    shape.setScale(1.f, 1.f);
    for (const LayerRow& layer : row.layers) {
        shape.setTextureRect(layer.rect);
        if (layer.place) {
            placeShape(shape, *layer.place);
        }
        stage.layers.push_back(shape);
    }
}

// The layers' cells, and for the crowd strip every cell it steps through.
void measureCells(BackgroundManager& stage, const sf::Image& pixels) {
    // Entry i of cellAlphas belongs to entry i of layers, so layers must be built first.
    for (const sf::RectangleShape& layer : stage.layers)
        stage.cellAlphas.push_back(measureCell(pixels, layer.getTextureRect()));
    if (stage.stageType != StageAshgarth)
        return;
    // For Ashgarth, six crowd entries follow. With seven layers, the normal steps 0 to 2 land at
    // indices 7 to 9 and the cheering steps at 10 to 12.
    for (const bool cheering : {false, true})
        for (int step = 0; step < crowdCells; ++step)
            stage.cellAlphas.push_back(measureCell(pixels, crowdCellRect(cheering, step)));
}

// Builds a stage from its row and returns the sheet its layers show.
StageSheet buildStage(BackgroundManager& stage, StageId id) {
    const StageRow& row = stageRow(id);
    // This is set before measureCells, which reads it to decide whether to add the crowd cells.
    stage.stageType = id;
    stage.animPeriod = crowdPeriod;
    StageSheet sheet{std::make_unique<sf::Texture>(), nullptr};
    // Upper layers carry their own alpha, so no key colour is removed. The cells are measured
    // from the decoded pixels, before they go.
    sf::Image pixels;
    loadSheetImage(pixels, row.sheetFile);
    sheet.pages = std::make_unique<PackedSheet>(*sheet.handle, pixels, row.sheetFile,
                                                std::vector<sf::IntRect>{wholePicture});
    stage.p1Start = {p1StartX, static_cast<float>(row.floor)};
    stage.p2Start = {p2StartX, static_cast<float>(row.floor)};
    applyGeometry(row);
    // The layers keep a pointer to *sheet.handle. The texture lives behind a unique_ptr, so moving
    // the returned StageSheet into the stage's member leaves that address, and the layers'
    // pointers, unchanged.
    buildLayers(stage, row, *sheet.handle);
    measureCells(stage, pixels);
    return sheet;
}

} // namespace

// The BackgroundManager base is fully constructed before the sheet member is initialised, so
// buildStage can fill the base through *this.
Ashgarth::Ashgarth() : sheet(buildStage(*this, StageAshgarth)) {}
Kessa_Altar::Kessa_Altar() : sheet(buildStage(*this, StageKessaAltar)) {}
Vel_Drog::Vel_Drog() : sheet(buildStage(*this, StageVelDrog)) {}
Ostra_Hall::Ostra_Hall() : sheet(buildStage(*this, StageOstraHall)) {}
Tharns_Keep::Tharns_Keep() : sheet(buildStage(*this, StageTharnsKeep)) {}

std::unique_ptr<BackgroundManager> makeStage(int stageId) {
    switch (stageId) {
    case StageAshgarth:
        return std::make_unique<Ashgarth>();
    case StageKessaAltar:
        return std::make_unique<Kessa_Altar>();
    case StageVelDrog:
        return std::make_unique<Vel_Drog>();
    case StageOstraHall:
        return std::make_unique<Ostra_Hall>();
    case StageTharnsKeep:
        return std::make_unique<Tharns_Keep>();
    default:
        // Any index outside 0 to 4 yields nullptr, which callers must check for.
        return nullptr;
    }
}
