#pragma once

#include "fighters/Animation.hpp"
#include "fighters/FighterState.hpp"
#include "fighters/PlayerInput.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>
#include <map>
#include <vector>

using AnimationMap = std::map<int, AnimationSet>;
using BoxListMap = std::map<int, std::vector<sf::RectangleShape>>;

// One fighter on the stage, a plain value copied freely: the fight keeps the
// roster fighters and copies them into its active slots.
struct Fighter {
    Fighter() = default;
    // Seeds rand with the time; copies do not.
    Fighter(AnimationMap animations, const sf::RectangleShape& sprite,
            const sf::RectangleShape& shadow, BoxListMap bodyBoxes, BoxListMap attackBoxes,
            bool isMale, bool hasSpecial);

    void returnToIdle();
    // Standing again for a new round, with input locked.
    void reset();

    // One frame of a keyboard fighter.
    void updatePlayer(bool usePlayer2Keys);
    // One frame of the computer opponent, always player 2; the opponent is a
    // copy of player 1.
    void updateCpu(Fighter opponent);
    // One logic step of animation, movement, state ends and turning.
    void advance();
    // Tests moving x to x - d against the screen limits, scrolling the world
    // there, then lands the fighter. True when x must not change by this move.
    bool checkBounds(float d);

    // The keyboard's decision for this step, on each player's keys.
    void readInputPlayer1();
    void readInputPlayer2();

    // The computer opponent's decision for this step: the plan, then the act.
    void actCpu(Fighter opponent);
    void chooseCpuMode(Fighter opponent);

    sf::RectangleShape bodyBox;
    sf::RectangleShape attackBox;
    int state = StateIdle;
    bool dizzy = false;
    int healthCopy = 100;
    sf::RectangleShape sprite;
    sf::RectangleShape shadow;
    sf::Vector2f position;
    AnimationMap animations;
    BoxListMap bodyBoxes;
    BoxListMap attackBoxes;
    float stepAccumulator = 0.05f;
    int cpuCrouchPatience = 7;
    int cpuEvadeSteps = 10;
    bool actionLocked = false;
    bool isMale = false;
    int airAttackDelay = 2;
    int attackCooldown = 0;
    int specialCooldown = 0;
    bool cpuCounterLow = false;
    bool cpuReleaseSent = false;
    bool shakeRequest = false;
    bool airborne = false;
    bool crouching = false;
    bool blocking = false;
    bool lyingDown = false;
    bool hitInAir = false;
    bool hasSpecial = false;
    bool attackLatch = false;
    bool inputLocked = true;
    bool turnRequested = false;
    bool turnPending = false;
    bool airAttackReady = true;
    int facing = 1;
    sf::Vector2f velocity;
    bool mirrored = false;
    int cpuMode = 0;
    int difficulty = 1;
    int playerNumber = 0;
};

// Exchanges the back and forward facing words of player 1 or 2; any other
// number has none.
void swapFacingWords(int player);
