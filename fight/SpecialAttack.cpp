/*
 * Runs the special-move projectile one frame at a time. launch records the kind, position and
 * facing. update then counts out the kind's launch delay, playing its sound on the way, and
 * afterwards takes a step each time the step timer fills. Each step moves the shape sideways, or
 * up to the impact height once strike has been called, and animate shows the next cell of the
 * kind's strip. The projectile turns idle and hidden when it passes a stage limit or its impact
 * cells run out.
 */
#include "fight/SpecialAttack.hpp"

#include "fight/EffectSheet.hpp"
#include "fighters/StageGeometry.hpp"
#include "sound/SoundBanks.hpp"

#include <iostream>

namespace {

// A row of cells on the special sheet; left of cell f = firstLeft + spacing * f.
struct CellStrip {
    int width;
    int height;
    int top;
    int firstLeft;
    int spacing;
};

// launchDelay and soundAt are measured on the launch timer, which gains launchTick each update.
// Kind0's 0.37 delay therefore lasts about 37 frames, and its sound comes after 17 ticks.
struct SpecialKind {
    float launchDelay;
    float soundAt;
    SoundBankId soundBank;
    CellStrip flight;
    CellStrip impact;
};

constexpr int specialKinds = 4;
constexpr float launchTick = 0.01f;
constexpr float stepTick = 0.025f;
constexpr float stepPeriod = 0.05f;
constexpr float stepDistance = 50.f;
constexpr float impactRise = 150.f;
constexpr float endMargin = 250.f;

// Kind 1 is never launched and has no row.
const SpecialKind kind0 = {0.37f, 0.17f, BankTavoRenn, {68, 11, 57, 3, 69}, {65, 87, 12, 142, 67}};
const SpecialKind kind2 = {0.13f, 0.03f, BankMirel, {41, 35, 454, 2, 0}, {43, 129, 400, 47, 45}};
const SpecialKind kind3 = {
    0.28f, 0.17f, BankTavoRenn, {64, 19, 618, 3, 66}, {48, 86, 584, 135, 50}};
// Indexed by kind. The null slot makes specialKind return null for kind 1; the constructor, update
// and animate each check for that.
const SpecialKind* const kindRows[specialKinds] = {&kind0, nullptr, &kind2, &kind3};

const SpecialKind* specialKind(int kind) {
    // Negative or too-large kinds also give null, so the table is never read out of range.
    return kind >= 0 && kind < specialKinds ? kindRows[kind] : nullptr;
}

sf::Vector2f cellSize(const CellStrip& strip) {
    return {static_cast<float>(strip.width), static_cast<float>(strip.height)};
}

} // namespace

SpecialAttack::SpecialAttack()
    : sheet(loadEffectSheet("resources/Sprites/Personajes/Special.png")) {
    // A zero size draws nothing until animate sets a cell's size.
    shape.setSize({0.f, 0.f});
    // Only kinds with a row get sizes; kind 1's stay zero.
    for (int k = 0; k < specialKinds; ++k) {
        if (const SpecialKind* row = specialKind(k)) {
            flightCellSize[k] = cellSize(row->flight);
            impactCellSize[k] = cellSize(row->impact);
        }
    }
    shape.setTexture(sheet.get());
    std::cout << "[!] Loaded special attack textures." << std::endl;
}

void SpecialAttack::launch(int kind, sf::Vector2f position, bool facingRight) {
    this->kind = kind;
    shape.setPosition(position);
    shape.setOrigin(0.f, 0.f);
    launchY = position.y;
    idle = false;
    visible = false;
    impact = false;
    mirrored = !facingRight;
    // direction 1 means rightward and 0 leftward, as pastLimit reads it, while mirrored flips both
    // the texture rectangle and the step direction.
    direction = facingRight ? 1 : 0;
    launchTimer = 0.f;
}

// The timings are read before the idle check. A kind without a row gets zero for both, so it has
// no launch delay.
void SpecialAttack::update() {
    const SpecialKind* row = specialKind(kind);
    const float delay = row ? row->launchDelay : 0.f;
    const float soundAt = row ? row->soundAt : 0.f;
    if (idle) {
        return;
    }
    if (launchTimer < delay) {
        // The float sums hit the sound time exactly; see the launch tick.
        if (launchTimer == soundAt) {
            playSound(row->soundBank, VoiceSpecialLaunch);
        }
        launchTimer += launchTick;
        return;
    }
    if (stepTimer < stepPeriod) {
        stepTimer += stepTick;
        return;
    }
    stepTimer = 0.f;
    // Leaving the stage ends the special even in mid-flight, and frame returns to 0 for the next
    // launch.
    if (pastLimit()) {
        impact = false;
        frame = 0;
        idle = true;
        visible = false;
        return;
    }
    // move comes before animate so the new cell appears at the new place. animate returning true
    // hides the projectile.
    move();
    idle = animate();
    visible = !idle;
}

// Well past a screen limit, measured on the cell's unscaled width when moving left.
bool SpecialAttack::pastLimit() const {
    const float x = shape.getPosition().x;
    if (direction == 1) {
        return x >= fighterLimitRight + endMargin;
    }
    // For example, with fighterLimitLeft at -1000, a leftward shot ends once x minus its width is
    // at or below -1250; a rightward one ends once x reaches fighterLimitRight plus 250.
    return fighterLimitLeft - endMargin >= x - shape.getSize().x;
}

void SpecialAttack::move() {
    const sf::Vector2f at = shape.getPosition();
    if (impact) {
        // In impact, x is kept and y is pinned 150 above the launch height, so the impact cells
        // play in place.
        shape.setPosition(at.x, launchY - impactRise);
    } else {
        shape.setPosition(mirrored ? at.x - stepDistance : at.x + stepDistance, at.y);
    }
}

bool SpecialAttack::animate() {
    const bool knownKind = kind >= 0 && kind < specialKinds;
    // A kind outside the tables has no cells: it ends at its first step.
    const int cells = !knownKind ? 0 : impact ? impactCells[kind] : flightCells[kind];
    if (frame >= cells) {
        frame = 0;
        return true;
    }
    const SpecialKind* row = specialKind(kind);
    if (!row) {
        return false;
    }
    const CellStrip& strip = impact ? row->impact : row->flight;
    // For example, kind0's flight frame 1 starts at 3 + 69 * 1 = 72.
    const int left = strip.firstLeft + strip.spacing * frame;
    shape.setSize(impact ? impactCellSize[kind] : flightCellSize[kind]);
    shape.setScale(3.f, 3.f);
    if (mirrored) {
        // A negative width, with left moved to the cell's right edge, makes SFML draw the cell
        // mirrored.
        shape.setTextureRect({left + strip.width, strip.top, -strip.width, strip.height});
    } else {
        shape.setTextureRect({left, strip.top, strip.width, strip.height});
    }
    // For example, kind2's flight runs frames 0, 1, 0, 1 and so on, while its four impact cells
    // leave frame at 4, so the next call returns true.
    frame += 1;
    // Flight cells loop; only the impact cells end the special.
    if (!impact && frame == cells) {
        frame = 0;
    }
    return false;
}

void SpecialAttack::strike() {
    if (!impact) {
        // The nudge happens only once, since impact is set right after it; later strikes change
        // nothing.
        shape.move(5.f, -5.f);
        impact = true;
    }
}
