/*
 * Builds fighters without the real roster: every state gets a small strip drawn from two shared,
 * unloaded textures, and the walk states carry a 15-unit displacement. A scripted key set stands
 * in for the keyboard through keyHeldFunction. FighterTest resets the shared stage, camera and key
 * globals before each test and puts back the values it found afterwards. soundsPlayedBy reports
 * which fighter sound slots an action played by watching their volumes.
 */
#pragma once

// A small hand-made fighter and a scripted keyboard for the fighter tests.

#include "fighters/Fighter.hpp"
#include "fighters/Keyboard.hpp"
#include "fighters/StageGeometry.hpp"
#include "sound/Settings.hpp"
#include "sound/SoundBanks.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace fixture {

// Function-local statics give every strip texture pointers that stay valid for the whole run;
// nothing here loads them.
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

// Every strip shares the same two sheets and the same fixed geometry; only the frame count,
// play-through flag, freeze list and tick rate come from the spec.
inline Animation makeStrip(const StripSpec& spec) {
    return Animation(spec.frames, &sheetA(), &sheetB(), {0, 0}, {229, 219}, false,
                     spec.playsThrough, {}, spec.freezes, spec.ticksPerFrame);
}

// One row of the fixture's animation table: the state it fills, its strip, and the per-step
// displacement of its set.
struct StateSpec {
    int state;
    StripSpec strip;
    sf::Vector2f displacement;
};

// Walks and idling can be left at every frame; jumps, crouch and blocks stop
// on freeze frames like the roster's, air attacks until they land; hits last long enough not to end
// in a test.
inline const std::vector<StateSpec>& stateSpecs() {
    // Built once on first use and shared by every fighter the fixture makes; the ±15 walk
    // displacement is the step that WalkingIntoALimit expects at the stage limits.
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
        {StateAirPunch, {3, true, 0, {3, 3}}, {}},
        {StateKick, {3, true, 0, {}}, {}},
        {StateForwardKick, {3, true, 0, {}}, {}},
        {StateLowKick, {3, true, 0, {}}, {}},
        {StateCrouchKick, {3, true, 0, {}}, {}},
        {StateAirKick, {3, true, 0, {3, 3}}, {}},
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

// Each state in the table gets a one-strip AnimationSet. The fighter is unlocked, acts as player 1
// and starts at (0, 200), on the floor line that resetGlobals sets.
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

// Installed as keyHeldFunction in SetUp, so a fighter sees as held exactly the keys that hold put
// in heldKeys.
inline bool scriptedKeyHeld(sf::Keyboard::Key key) {
    return heldKeys().count(key) > 0;
}

using SoundSlot = std::pair<int, int>; // bank, slot

// The fighter sounds that `action` plays, found by the volume the play rule
// gives them, sorted.
inline std::vector<SoundSlot> soundsPlayedBy(const std::function<void()>& action) {
    // Every slot in the three banks is muted and the effects volume set to 55 first, so after the
    // action a slot above 50 can only have got that volume from a play. Sorting orders the result
    // by bank, then by slot.
    const SoundBankId banks[] = {BankHits, BankMale, BankMirel};
    const float savedVolume = soundBanks.effectsVolume;
    soundBanks.effectsVolume = 55.f;
    for (const SoundBankId bank : banks) {
        for (sf::Sound& sound : soundBanks.sounds[bank]) {
            sound.setVolume(0.f);
        }
    }
    action();
    std::vector<SoundSlot> played;
    for (const SoundBankId bank : banks) {
        for (std::size_t slot = 0; slot < soundBanks.sounds[bank].size(); ++slot) {
            if (soundBanks.sounds[bank][slot].getVolume() > 50.f) {
                played.emplace_back(bank, static_cast<int>(slot));
            }
        }
    }
    soundBanks.effectsVolume = savedVolume;
    std::sort(played.begin(), played.end());
    return played;
}

// The globals the fighter tests write, kept so that later tests see them
// as they were.
struct SharedGlobals {
    // These default initializers copy each global when the object is built, which in FighterTest
    // happens before SetUp, so they hold the values from before resetGlobals.
    int floorY = ::floorY;
    int fighterLimitLeft = ::fighterLimitLeft;
    int fighterLimitRight = ::fighterLimitRight;
    int cameraLimitLeft = ::cameraLimitLeft;
    int cameraLimitRight = ::cameraLimitRight;
    float cameraOffset = ::cameraOffset;
    float scrollDeltaX = ::scrollDeltaX;
    float scrollDeltaY = ::scrollDeltaY;
    sf::Vector2f p1Position = ::p1Position;
    sf::Vector2f p2Position = ::p2Position;
    sf::Vector2f p1PendingShift = ::p1PendingShift;
    sf::Vector2f p2PendingShift = ::p2PendingShift;
    int p1FacingBackKey = ::p1FacingBackKey;
    int p1FacingForwardKey = ::p1FacingForwardKey;
    int p2FacingBackKey = ::p2FacingBackKey;
    int p2FacingForwardKey = ::p2FacingForwardKey;
    int difficulty = ::difficulty;
    bool noBlockMode = ::noBlockMode;
    KeyHeldFunction keyHeldFunction = ::keyHeldFunction;

    // Called from TearDown so that a test's changes, including the scripted keyboard, do not reach
    // later tests.
    void restore() const {
        ::floorY = floorY;
        ::fighterLimitLeft = fighterLimitLeft;
        ::fighterLimitRight = fighterLimitRight;
        ::cameraLimitLeft = cameraLimitLeft;
        ::cameraLimitRight = cameraLimitRight;
        ::cameraOffset = cameraOffset;
        ::scrollDeltaX = scrollDeltaX;
        ::scrollDeltaY = scrollDeltaY;
        ::p1Position = p1Position;
        ::p2Position = p2Position;
        ::p1PendingShift = p1PendingShift;
        ::p2PendingShift = p2PendingShift;
        ::p1FacingBackKey = p1FacingBackKey;
        ::p1FacingForwardKey = p1FacingForwardKey;
        ::p2FacingBackKey = p2FacingBackKey;
        ::p2FacingForwardKey = p2FacingForwardKey;
        ::difficulty = difficulty;
        ::noBlockMode = noBlockMode;
        ::keyHeldFunction = keyHeldFunction;
    }
};

// Stage geometry of a real stage, an empty world scroll, the default key
// words and a keyboard on which nothing is held.
class FighterTest : public ::testing::Test {
  protected:
    // Resets first, then points key reads at the scripted set, which resetGlobals has just
    // emptied.
    void SetUp() override {
        resetGlobals();
        keyHeldFunction = &scriptedKeyHeld;
    }

    void TearDown() override { saved.restore(); }

    // A floor line of 200 matches makeFighter's start height. Fighters stay between -180 and 580,
    // and the camera between -1000 and 1000. Tests also call this between cases to start each case
    // from the same globals.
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

    // Replaces the held set rather than adding to it.
    static void hold(std::initializer_list<int> keys) { heldKeys() = keys; }

    // Built with the fixture, before SetUp runs.
    const SharedGlobals saved;
};

} // namespace fixture
