#pragma once

#include "SoundProbe.hpp"
#include "fight/FightManager.hpp"
#include "sound/SoundBanks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

// One fight manager for every fight test: building the roster is the slow part of start-up.
struct FightHarness {
    static FightHarness& instance();

    FightManager& fight() { return *manager; }
    const std::string& startupLog() const { return log; }

    sf::Texture menuSheet;
    sf::Texture pausePicture;
    std::unique_ptr<FightManager> manager;
    std::string log;

  private:
    FightHarness();
};

// Keys the scripted players hold; installed as the keyboard seam while a test runs.
extern std::set<int> heldKeys;
bool scriptedKeyHeld(sf::Keyboard::Key key);

// A test's view of the fight: the seam, a centred camera, quiet sound banks.
class FightTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    FightManager& fight() { return FightHarness::instance().fight(); }
    // What the front end does to start a fight.
    void startFight(int p1Character, int p2Character, int stage, bool twoPlayer);
    // The fight as the front end runs it, with fighting released and a clean slate of sounds.
    void startReleasedFight(int p1Character, int p2Character, bool twoPlayer);
    void runFrames(int frames);
    // Frames until the condition holds, or -1 when it has not within the deadline.
    int framesUntil(const std::function<bool()>& condition, int deadline);

    // What the last start or run printed; the fighters log every step.
    std::string output;

  private:
    // The fighters and the fight write these globals; other tests expect them as found.
    bool savedNoHitMode = false;
    int savedDifficulty = 0;
    int savedFacingWords[4] = {};
    sf::View savedView;
};
