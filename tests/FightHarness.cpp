#include <gtest/gtest.h>

#include "tests/FightHarness.hpp"

#include "fighters/Keyboard.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <cstdint>
#include <vector>

std::set<int> heldKeys;

bool scriptedKeyHeld(sf::Keyboard::Key key) {
    // Keys are stored as ints, so the lookup compares the enum's integer value.
    return heldKeys.count(key) > 0;
}

namespace {

// Holding pointers lets SetUp and TearDown copy the four facing-key globals by index.
int* const facingWords[4] = {&p1FacingBackKey, &p1FacingForwardKey, &p2FacingBackKey,
                             &p2FacingForwardKey};

// Missing sound files leave empty buffers, which never report Playing; a long
// silence in their place lets the tests hear which slots were started.
void fillEmptySoundBuffers() {
    // Thirty seconds of mono samples at 44100 Hz, 1,323,000 zeros, long enough to still be playing
    // when a test checks.
    const std::vector<std::int16_t> silence(44100 * 30, 0);
    for (int bank = 0; bank < BankCount; ++bank) {
        std::vector<sf::SoundBuffer>& buffers = soundBanks.buffers[bank];
        for (std::size_t slot = 0; slot < buffers.size(); ++slot) {
            // Buffers that loaded real sound are left alone.
            if (buffers[slot].getSampleCount() > 0)
                continue;
            buffers[slot].loadFromSamples(silence.data(), silence.size(), 1, 44100);
            // The sound slot is pointed at the freshly filled buffer again so it plays the new
            // samples.
            soundBanks.sounds[bank][slot].setBuffer(buffers[slot]);
        }
    }
}

} // namespace

FightHarness& FightHarness::instance() {
    // A function-local static is built on the first call and then shared by every test in the
    // process. A fight leaves its state for the next test unless setup resets it.
    static FightHarness harness;
    return harness;
}

FightHarness::FightHarness() {
    fillEmptySoundBuffers();
    // A plain red pause picture shows where the overlay lands.
    sf::Image red;
    red.create(2, 2, sf::Color::Red);
    pausePicture.loadFromImage(red);
    // Capturing around construction keeps the roster's start-up messages in log for the log test
    // instead of on the console.
    testing::internal::CaptureStdout();
    manager = std::make_unique<FightManager>(&menuSheet, &pausePicture, sf::Clock());
    log = testing::internal::GetCapturedStdout();
}

void FightTest::SetUp() {
    // Calling instance first makes sure the manager exists before any test body reaches fight().
    FightHarness::instance();
    heldKeys.clear();
    keyHeldFunction = scriptedKeyHeld;
    for (int i = 0; i < 4; ++i)
        savedFacingWords[i] = *facingWords[i];
    savedView = cameraView;
    cameraView.setSize(1024.f, 768.f);
    cameraView.setCenter(512.f, 384.f);
    savedNoHitMode = noHitMode;
    savedDifficulty = difficulty;
    // Sounds are stopped in both SetUp and TearDown so a test only sees the tracks its own actions
    // started.
    stopAllSounds();
}

void FightTest::TearDown() {
    keyHeldFunction = &sf::Keyboard::isKeyPressed;
    for (int i = 0; i < 4; ++i)
        *facingWords[i] = savedFacingWords[i];
    cameraView = savedView;
    noHitMode = savedNoHitMode;
    difficulty = savedDifficulty;
    stopAllSounds();
}

void FightTest::startFight(int p1Character, int p2Character, int stage, bool twoPlayer) {
    testing::internal::CaptureStdout();
    FightManager& f = fight();
    f.startFight(p1Character, p2Character, stage, twoPlayer);
    // The manager's own startFight leaves these counters as they were, and the front end clears
    // them itself. This helper does the same before rebuilding the HUD from the cleared state.
    f.roundFrames = f.blinkFrames = f.fightBannerTicks = 0;
    f.p1LowHealthFrames = f.p2LowHealthFrames = 0;
    f.roundOverFrames = f.finishBannerTicks = 0;
    f.shaking = false;
    f.paused = false;
    f.buildHud();
    output = testing::internal::GetCapturedStdout();
}

void FightTest::startReleasedFight(int p1Character, int p2Character, bool twoPlayer) {
    startFight(p1Character, p2Character, 0, twoPlayer);
    // 120 frames must be enough for the round intro to release fighting; the assertion stops the
    // test otherwise.
    runFrames(120);
    ASSERT_TRUE(fight().fightRunning);
    stopAllSounds();
}

void FightTest::runFrames(int frames) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < frames; ++i)
        fight().update();
    output = testing::internal::GetCapturedStdout();
}

int FightTest::framesUntil(const std::function<bool()>& condition, int deadline) {
    testing::internal::CaptureStdout();
    int frame = 1;
    for (; frame <= deadline; ++frame) {
        fight().update();
        if (condition())
            break;
    }
    output = testing::internal::GetCapturedStdout();
    // The result is the 1-based frame on which the condition first held. If it never held, frame
    // ends at deadline plus one and -1 is returned; a deadline of 0 returns -1 without any update.
    return frame <= deadline ? frame : -1;
}
