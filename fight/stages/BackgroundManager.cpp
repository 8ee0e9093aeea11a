/*
 * Keeps a stage's background layers in step with the camera. update moves every layer except the
 * first by the pending scroll times that layer's parallax factor, clears the horizontal scroll,
 * and on Ashgarth steps the crowd layer through its cells. crowdCheering is shared state that
 * picks the crowd's cells each frame.
 */
#include "fight/stages/BackgroundManager.hpp"

#include "fight/stages/StageRows.hpp"
#include "fighters/StageGeometry.hpp"

bool crowdCheering = false;

namespace {

constexpr std::size_t crowdLayer = 4;

} // namespace

BackgroundManager::BackgroundManager() {
    // These are shared geometry values, not members; the wide ±1000 limits hold until a stage
    // writes its own.
    floorY = 200;
    fighterLimitLeft = -1000;
    fighterLimitRight = 1000;
    cameraLimitLeft = -1000;
    cameraLimitRight = 1000;
}

void BackgroundManager::update() {
    scrollLayers();
    scrollDeltaX = 0.f;
    if (stageType == StageAshgarth) {
        animateCrowd();
    }
}

// Farther layers move less; 0 keeps a layer fixed.
double BackgroundManager::parallaxFactor(std::size_t layer) const {
    // The checks run in order. Tharn's Keep gets 0.5 for layers up to 3 before its later 1.0, and
    // Ostra Hall gets 1/1.5 even for its last layer.
    const bool lastLayer = layer + 1 == layers.size();
    if (stageType == StageTharnsKeep && layer <= 3) {
        return 0.5;
    }
    if (stageType == StageKessaAltar && layer == 1) {
        return 0.0;
    }
    if (stageType == StageOstraHall) {
        return 1 / 1.5;
    }
    if (lastLayer || stageType == StageTharnsKeep) {
        return 1.0;
    }
    return 1 / 1.5;
}

void BackgroundManager::scrollLayers() {
    // Layer 0 is never moved.
    for (std::size_t i = 1; i < layers.size(); ++i) {
        const double f = parallaxFactor(i);
        const sf::Vector2f at = layers[i].getPosition();
        layers[i].setPosition(static_cast<float>(at.x + scrollDeltaX * f),
                              static_cast<float>(at.y + scrollDeltaY * f));
    }
}

void BackgroundManager::animateCrowd() {
    // A bare stage has no crowd strip to show.
    if (layers.size() <= crowdLayer) {
        return;
    }
    layers[crowdLayer].setTextureRect(crowdCellRect(crowdCheering, animStep));
    // For example, with animPeriod 8 the crowd moves to its next cell every 8 frames and wraps
    // after crowdCells.
    animCounter += 1;
    if (animCounter == animPeriod) {
        animCounter = 0;
        animStep = (animStep + 1) % crowdCells;
    }
}
