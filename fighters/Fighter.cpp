/*
 * Builds a fighter from its per-state animations and boxes and returns it to its starting pose;
 * reset uses swapFacingWords to undo a mirrored stance before a new round.
 */
#include "fighters/Fighter.hpp"

#include "sound/Settings.hpp"

#include <cstdlib>
#include <ctime>
#include <utility>

Fighter::Fighter(AnimationMap animations, const sf::RectangleShape& sprite,
                 const sf::RectangleShape& shadow, BoxListMap bodyBoxes, BoxListMap attackBoxes,
                 bool isMale, bool hasSpecial)
    : animations(std::move(animations)), bodyBoxes(std::move(bodyBoxes)),
      attackBoxes(std::move(attackBoxes)), isMale(isMale), hasSpecial(hasSpecial) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    this->sprite = sprite;
    this->shadow = shadow;
}

void Fighter::returnToIdle() {
    // The set is rewound before the state changes, so this state plays from its first strip the
    // next time it starts.
    animations[state].rewind();
    actionLocked = false;
    state = StateIdle;
}

void Fighter::reset() {
    animations[state].rewind();
    facing = 1;
    // Mirroring had swapped this player's facing words, so swapping them back makes them match the
    // facing of 1 set above.
    if (mirrored) {
        swapFacingWords(playerNumber);
    }
    mirrored = false;
    actionLocked = airborne = crouching = blocking = lyingDown = false;
    hitInAir = dizzy = attackLatch = turnRequested = turnPending = false;
    inputLocked = true;
    // Every state's set restarts here, not only the current one.
    for (auto& entry : animations) {
        entry.second.rewind();
    }
    state = StateIdle;
    velocity = {0.f, 0.f};
    // 0 is CpuModeIdle.
    cpuMode = 0;
    healthCopy = 100;
}

void swapFacingWords(int player) {
    if (player == 1) {
        std::swap(p1FacingBackKey, p1FacingForwardKey);
    } else if (player == 2) {
        std::swap(p2FacingBackKey, p2FacingForwardKey);
    }
}
