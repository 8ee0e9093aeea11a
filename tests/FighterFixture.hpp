#pragma once

// A small hand-made fighter and a scripted keyboard for the fighter tests.

#include "fighters/Fighter.hpp"
#include "fighters/Keyboard.hpp"
#include "fighters/StageGeometry.hpp"
#include "sound/Settings.hpp"

#include <gtest/gtest.h>
#include <set>

namespace fixture {

inline sf::Texture& sheetA() {
    static sf::Texture texture;
    return texture;
}

inline sf::Texture& sheetB() {
    static sf::Texture texture;
    return texture;
}

struct StripSpec {
    int frames;
    bool playsThrough;
    int ticksPerFrame;
    std::vector<int> freezes;
};

inline Animation makeStrip(const StripSpec& spec) {
    return Animation(spec.frames, &sheetA(), &sheetB(), {0, 0}, {229, 219}, false,
                     spec.playsThrough, {}, spec.freezes, spec.ticksPerFrame);
}

struct StateSpec {
    int state;
    StripSpec strip;
    sf::Vector2f displacement;
};

// Walks and idling can be left at every frame; jumps, crouch and blocks stop
// on freeze frames like the roster's; hits last long enough not to end in a test.
inline const std::vector<StateSpec>& stateSpecs() {
    static const std::vector<StateSpec> specs = {
        {StateIdle, {2, false, 0, {}}, {}},
        {StateWalkForward, {2, false, 0, {}}, {15.f, 0.f}},
        {StateWalkBack, {2, false, 0, {}}, {-15.f, 0.f}},
        {StateJumpUp, {3, true, 0, {2, 3}}, {}},
        {StateJumpDiagonal, {3, true, 0, {2, 3}}, {}},
        {StateCrouch, {3, true, 0, {2}}, {}},
        {StatePunch, {3, true, 0, {}}, {}},
        {StateMultiPunch, {3, true, 0, {}}, {}},
        {StateBackPunch, {3, true, 0, {}}, {}},
        {StateForwardPunch, {3, true, 0, {}}, {}},
        {StateForwardMultiPunch, {3, true, 0, {}}, {}},
        {StateCrouchPunch, {3, true, 0, {}}, {}},
        {StateAirPunch, {3, true, 0, {}}, {}},
        {StateKick, {3, true, 0, {}}, {}},
        {StateForwardKick, {3, true, 0, {}}, {}},
        {StateLowKick, {3, true, 0, {}}, {}},
        {StateCrouchKick, {3, true, 0, {}}, {}},
        {StateAirKick, {3, true, 0, {}}, {}},
        {StateHitLight, {10, true, 3, {}}, {}},
        {StateKnockedDown, {2, true, 0, {}}, {}},
        {StateSwept, {2, true, 0, {}}, {}},
        {StateDefeatedFall, {2, true, 0, {}}, {}},
        {StateGetUp, {2, true, 0, {}}, {}},
        {StateSpecial, {3, true, 0, {}}, {}},
        {StateDizzy, {2, true, 0, {}}, {}},
        {StateVictory, {2, true, 0, {}}, {}},
        {StateBlock, {3, true, 0, {2}}, {}},
        {StateCrouchBlock, {3, true, 0, {2}}, {}},
        {StateTurn, {2, true, 0, {}}, {}},
    };
    return specs;
}

inline Fighter makeFighter(bool hasSpecial = true, bool isMale = true) {
    AnimationMap animations;
    for (const StateSpec& spec : stateSpecs()) {
        AnimationSet set(makeStrip(spec.strip));
        set.displacement = spec.displacement;
        animations[spec.state] = set;
    }
    sf::RectangleShape sprite({687.f, 657.f});
    sf::RectangleShape shadow({687.f, 657.f});
    Fighter fighter(animations, sprite, shadow, {}, {}, isMale, hasSpecial);
    fighter.inputLocked = false;
    fighter.playerNumber = 1;
    fighter.position = {0.f, 200.f};
    return fighter;
}

inline std::set<int>& heldKeys() {
    static std::set<int> keys;
    return keys;
}

inline bool scriptedKeyHeld(sf::Keyboard::Key key) {
    return heldKeys().count(key) > 0;
}

// Stage geometry of a real stage, an empty world scroll, the default key
// words and a keyboard on which nothing is held.
class FighterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        savedKeyHeld = keyHeldFunction;
        keyHeldFunction = &scriptedKeyHeld;
    }

    void TearDown() override { keyHeldFunction = savedKeyHeld; }

    static void resetGlobals() {
        floorY = 200;
        fighterLimitLeft = -180;
        fighterLimitRight = 580;
        cameraLimitLeft = -1000;
        cameraLimitRight = 1000;
        cameraOffset = scrollDeltaX = scrollDeltaY = 0.f;
        p1Position = p2Position = p1PendingShift = p2PendingShift = {0.f, 0.f};
        p1FacingBackKey = p1BackKey;
        p1FacingForwardKey = p1ForwardKey;
        p2FacingBackKey = p2BackKey;
        p2FacingForwardKey = p2ForwardKey;
        difficulty = DifficultyNormal;
        noBlockMode = false;
        heldKeys().clear();
    }

    static void hold(std::initializer_list<int> keys) { heldKeys() = keys; }

    KeyHeldFunction savedKeyHeld = nullptr;
};

} // namespace fixture
