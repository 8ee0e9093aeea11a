/*
 * Exercises FightManager's match lifecycle: the start-up log, starting fights on each stage with
 * its looping music, and mapping character ids to roster fighters. It also covers no-hit mode and
 * what startFight and nextRound each clear or keep. Member-pointer tables name the round flags and
 * front-end counters, so one helper can dirty them all and later checks can see exactly which ones
 * each start reset. The prefetch test runs in its own suite so it sees sheet loading from an empty
 * cache.
 */
#include "tests/FightHarness.hpp"

#include "fight/CharacterTable.hpp"
#include "fighters/StageGeometry.hpp"
#include "fighters/roster/RosterBuilder.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <sstream>

namespace {

// Splits on newlines and drops the separators; a trailing newline adds no empty entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

const int stageTracks[] = {TrackAshgarthTheme, TrackKessaaltarTheme, TrackVeldrogTheme,
                           TrackOstrahallTheme, TrackTharnskeepTheme};

// The roster fighter a copy came from: every copy shares its builder's sheets.
const sf::Texture* sheetOf(const Fighter& fighter) {
    // The idle animation's first sheet pointer identifies the builder, because copies share
    // sheets. at() throws if the state or frame is missing.
    return fighter.animations.at(StateIdle).animations.at(0).sheetA;
}

} // namespace

TEST_F(FightTest, StartUpLogsEffectsHudAndRosterInOrder) {
    const std::vector<std::string> expected = {"[!] Loaded blood textures.",
                                               "[!] Loaded blood textures.",
                                               "[!] Loaded blood textures.",
                                               "[!] Loaded special attack textures.",
                                               "[!] Loaded special attack textures.",
                                               "[*] Loading game textures...",
                                               "[*] Loading character textures...",
                                               "[+......] Character TavoRenn loaded!",
                                               "[++.....] Character Vantrix loaded!",
                                               "[+++....] Character Mirel Vasque loaded!",
                                               "[++++...] Character Dorsan Pell loaded!",
                                               "[+++++++] All characters loaded succesfully!"};
    std::vector<std::string> log = lines(FightHarness::instance().startupLog());
    // One line beyond the expected list carries the load time, which varies per run and is checked
    // separately.
    ASSERT_EQ(log.size(), expected.size() + 1);
    std::ostringstream loadLine;
    // Formatting loadSeconds through a stream in the same way reproduces the printed number
    // exactly.
    loadLine << "INFO: Game loaded in " << loadSeconds << "s!";
    EXPECT_EQ(log.back(), loadLine.str());
    EXPECT_GT(loadSeconds, 0.f);
    log.pop_back();
    EXPECT_EQ(log, expected);
}

TEST_F(FightTest, StartFightBuildsEachStageAndLoopsItsTrack) {
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        startFight(CharTavoRenn, CharVantrix, stage, false);
        const FightManager& f = fight();
        // Among music slots 0 to 9, only the stage's own track may be playing.
        for (int track = 0; track < 10; ++track)
            EXPECT_EQ(isPlaying(BankMusic, track), track == stageTracks[stage]) << track;
        EXPECT_TRUE(soundBanks.sounds[BankMusic][stageTracks[stage]].getLoop());
        EXPECT_EQ(f.stageIndex, stage);
        EXPECT_EQ(f.p1.position, f.stage->p1Start);
        EXPECT_EQ(f.p2.position, f.stage->p2Start);
        EXPECT_EQ(f.p1.position.y, static_cast<float>(floorY));
        EXPECT_EQ(f.p1.playerNumber, 1);
        EXPECT_EQ(f.p2.playerNumber, 2);
        EXPECT_EQ(f.p1.facing, 1);
        EXPECT_EQ(f.p2.facing, 0);
        EXPECT_FALSE(f.p1.turnRequested);
        // Player 2 starts facing the other way with a turn already requested, and both players
        // stay input-locked until the intro ends.
        EXPECT_TRUE(f.p2.turnRequested);
        EXPECT_TRUE(f.p1.inputLocked);
        EXPECT_TRUE(f.p2.inputLocked);
        EXPECT_EQ(f.p1Health, 100);
        EXPECT_EQ(f.p2Health, 100);
        EXPECT_EQ(f.timer, 99);
        EXPECT_EQ(f.roundIndex, 0);
        EXPECT_TRUE(f.showRoundBanner);
        EXPECT_FALSE(f.fightOver);
    }
}

TEST_F(FightTest, StageIndexOutsideTheFiveKeepsStageAndMusic) {
    startFight(CharTavoRenn, CharVantrix, 3, false);
    const BackgroundManager* before = fight().stage.get();
    const int floorBefore = floorY;
    // Stage 7 is past the five stages, so the previous stage object, the floor height and the
    // stage 3 music all stay as they were.
    startFight(CharTavoRenn, CharVantrix, 7, false);
    EXPECT_EQ(fight().stage.get(), before);
    EXPECT_EQ(floorY, floorBefore);
    EXPECT_TRUE(isPlaying(BankMusic, TrackOstrahallTheme));
}

TEST_F(FightTest, EachCharacterIdFightsWithItsRosterFighter) {
    const struct {
        int id;
        int slot;
    } cases[] = {{CharTavoRenn, 0},   {CharVantrix, 1}, {CharMirelVasque, 2},
                 {CharDorsanPell, 3}, {1, 1},           {5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        startFight(c.id, c.id, 0, true);
        EXPECT_EQ(fight().p1Character, c.id);
        EXPECT_EQ(sheetOf(fight().p1), sheetOf(fight().roster[c.slot]));
        EXPECT_EQ(sheetOf(fight().p2), sheetOf(fight().roster[c.slot]));
    }
}

TEST_F(FightTest, NoHitModeLeavesTheComputerItsFullLife) {
    const struct {
        bool twoPlayer;
        int p1Life;
        int p2Life;
    } cases[] = {{false, 1, 100}, {true, 1, 1}};
    noHitMode = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twoPlayer);
        startFight(CharVantrix, CharTavoRenn, 1, c.twoPlayer);
        FightManager& f = fight();
        EXPECT_EQ(f.p1Health, c.p1Life);
        EXPECT_EQ(f.p2Health, c.p2Life);
        EXPECT_EQ(f.p1.healthCopy, c.p1Life);
        EXPECT_EQ(f.p2.healthCopy, c.p2Life);
        // A negative life before nextRound checks that each round restores the mode's life rather
        // than carrying the old value over.
        f.p1Health = -4;
        f.nextRound();
        EXPECT_EQ(f.p1Health, c.p1Life);
        EXPECT_EQ(f.p2Health, c.p2Life);
        EXPECT_EQ(f.p1.healthCopy, c.p1Life);
    }
}

TEST_F(FightTest, NextRoundResetsTheRoundAndKeepsTheMatch) {
    startReleasedFight(CharMirelVasque, CharDorsanPell, true);
    FightManager& f = fight();
    f.p1Wins = 1;
    f.p1.position.x = 120.f;
    f.p2.position.x = 300.f;
    f.p1.attackBox.setSize({50.f, 40.f});
    f.p2.attackBox.setSize({50.f, 40.f});
    f.p2.facing = 1;
    f.p2.turnRequested = false;
    f.p1LowHealthShown = true;
    f.p1LowHealthFrames = 100;
    cameraOffset = -45.f;
    scrollDeltaX = 0.f;
    f.timer = 61;
    stopAllSounds();

    f.nextRound();
    // The camera offset at the round change becomes the scroll delta, -45, and the offset itself
    // returns to 0.
    EXPECT_EQ(scrollDeltaX, -45.f);
    EXPECT_EQ(cameraOffset, 0.f);
    EXPECT_EQ(f.p1.attackBox.getSize(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(f.p2.attackBox.getSize(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(f.p1.position, f.stage->p1Start);
    EXPECT_EQ(f.p2.position, f.stage->p2Start);
    EXPECT_EQ(f.p2.facing, 0);
    EXPECT_TRUE(f.p2.turnRequested);
    EXPECT_TRUE(f.p1.inputLocked);
    EXPECT_FALSE(f.fightRunning);
    EXPECT_TRUE(f.showRoundBanner);
    EXPECT_FALSE(f.p1LowHealthShown);
    EXPECT_EQ(f.p1LowHealthFrames, 0);
    EXPECT_EQ(f.roundIndex, 1);
    EXPECT_EQ(f.timer, 99);
    EXPECT_EQ(f.roundFrames, 0);
    EXPECT_EQ(f.p1Wins, 1);
    // The stage track keeps playing across the round change even though sounds were stopped before
    // it.
    EXPECT_TRUE(isPlaying(BankMusic, TrackAshgarthTheme));
}

TEST_F(FightTest, SecondStartReplacesStageAndTrack) {
    startFight(CharTavoRenn, CharVantrix, 0, false);
    startFight(CharTavoRenn, CharVantrix, 4, false);
    EXPECT_FALSE(isPlaying(BankMusic, TrackAshgarthTheme));
    EXPECT_TRUE(isPlaying(BankMusic, TrackTharnskeepTheme));
    // Stage 4's background has nine layers, replacing the stage 0 layers.
    EXPECT_EQ(fight().stage->layers.size(), 9u);
}

TEST_F(FightTest, StartFightPutsSpecialsToRestAndLeavesBloodRunning) {
    startFight(CharTavoRenn, CharVantrix, 0, false);
    FightManager& f = fight();
    f.specials[1].launch(0, {100.f, 300.f}, true);
    f.blood[2].start(3, {10.f, 20.f});
    startFight(CharTavoRenn, CharVantrix, 2, false);
    EXPECT_TRUE(f.specials[1].idle);
    EXPECT_FALSE(f.specials[1].visible);
    EXPECT_FALSE(f.specials[1].impact);
    EXPECT_EQ(f.specials[1].frame, 0);
    // The splash started before the second start is still running afterwards, while the special is
    // put back to rest.
    EXPECT_FALSE(f.blood[2].finished);
}

namespace {

using Flag = bool FightManager::*;
using Counter = int FightManager::*;

// What a finished round can leave set; both starts clear all of it.
const Flag roundFlags[] = {&FightManager::p1WonRound,
                           &FightManager::p2WonRound,
                           &FightManager::fightRunning,
                           &FightManager::showFightBanner,
                           &FightManager::showWinnerBanner,
                           &FightManager::showFinishBanner,
                           &FightManager::showP1LowHealth,
                           &FightManager::showP2LowHealth,
                           &FightManager::p1LowHealthShown,
                           &FightManager::p2LowHealthShown,
                           &FightManager::victoryDone,
                           &FightManager::matchEnding,
                           &FightManager::paused};

// The frame counters the front end clears after a fight start.
const Counter frontEndCounters[] = {
    &FightManager::roundFrames,       &FightManager::blinkFrames,
    &FightManager::fightBannerTicks,  &FightManager::p1LowHealthFrames,
    &FightManager::p2LowHealthFrames, &FightManager::roundOverFrames,
    &FightManager::finishBannerTicks};

// Every flag becomes true and every counter 33, a value no start produces, so any counter still at
// 33 afterwards was left untouched.
void dirty(FightManager& f) {
    for (const Flag flag : roundFlags)
        f.*flag = true;
    for (const Counter counter : frontEndCounters)
        f.*counter = 33;
    f.fightOver = f.blinkOn = f.p1FinishHit = f.p2FinishHit = true;
    f.showRoundBanner = false;
    f.fightBannerCell = f.finishBannerCell = 5;
    f.shakeTime = 0.1f;
}

// Both starts open a round with its intro and no winner.
void expectRoundIntro(const FightManager& f) {
    for (const Flag flag : roundFlags)
        EXPECT_FALSE(f.*flag);
    EXPECT_TRUE(f.showRoundBanner);
    EXPECT_EQ(f.fightBannerCell, 0);
    EXPECT_EQ(f.finishBannerCell, 0);
}

} // namespace

TEST_F(FightTest, StartFightClearsTheMatchAndLeavesTheFrontEndsCounters) {
    startFight(CharTavoRenn, CharVantrix, 0, false);
    FightManager& f = fight();
    dirty(f);
    f.p1Wins = f.p2Wins = 1;
    f.roundIndex = 2;
    f.timer = 12;
    crowdCheering = true;
    f.shaking = true;
    // The manager's own startFight is called here, not the fixture's, so the front-end counters
    // keep 33. Shaking is also left as found and is cleared next for later tests.
    f.startFight(CharVantrix, CharTavoRenn, 1, false);
    EXPECT_TRUE(f.shaking);
    f.shaking = false;
    expectRoundIntro(f);
    for (const Counter counter : frontEndCounters)
        EXPECT_EQ(f.*counter, 33);
    EXPECT_FALSE(f.fightOver);
    // A fight start sets blinkOn again, while nextRound clears it.
    EXPECT_TRUE(f.blinkOn);
    EXPECT_EQ(f.p1Wins, 0);
    EXPECT_EQ(f.p2Wins, 0);
    EXPECT_EQ(f.roundIndex, 0);
    EXPECT_EQ(f.timer, 99);
    // Starting a match also stops crowd cheering and zeroes the camera offset.
    EXPECT_FALSE(crowdCheering);
    EXPECT_EQ(cameraOffset, 0.f);
}

TEST_F(FightTest, NextRoundClearsTheRoundAndKeepsEffectsAndTickers) {
    startFight(CharTavoRenn, CharVantrix, 0, false);
    FightManager& f = fight();
    f.specials[0].launch(0, {100.f, 300.f}, true);
    f.blood[1].start(3, {10.f, 20.f});
    dirty(f);
    f.fightOver = false;
    f.shaking = true;
    // Moving the camera centre 5 pixels down shows that nextRound puts the view back at 512, 384.
    cameraView.setCenter(512.f, 389.f);
    f.nextRound();
    EXPECT_FALSE(f.shaking);
    EXPECT_EQ(cameraView.getCenter(), sf::Vector2f(512.f, 384.f));
    expectRoundIntro(f);
    EXPECT_FALSE(f.blinkOn);
    EXPECT_FALSE(f.p1FinishHit);
    EXPECT_FALSE(f.p2FinishHit);
    EXPECT_EQ(f.p1LowHealthFrames, 0);
    EXPECT_EQ(f.p2LowHealthFrames, 0);
    EXPECT_EQ(f.roundFrames, 0);
    // The blink and banner tick counters and the shake time keep their dirty values across a round
    // change; only the round frame and low-health counters return to 0.
    EXPECT_EQ(f.blinkFrames, 33);
    EXPECT_EQ(f.fightBannerTicks, 33);
    EXPECT_EQ(f.finishBannerTicks, 33);
    EXPECT_EQ(f.shakeTime, 0.1f);
    // A projectile in flight and a running splash go on into the new round.
    EXPECT_FALSE(f.specials[0].idle);
    EXPECT_FALSE(f.blood[1].finished);
    // The effects are cleared here so the shared manager starts idle for later tests.
    f.specials[0].idle = true;
    f.blood[1].finished = true;
}

// Its own suite, so that it runs in a process where no sheet has been loaded yet.
TEST(FightSheetPrefetch, EverySheetPrefetchedForTheFightIsTakenOverByWhatLoadsIt) {
    FightManager::prefetchSheets();
    // Prefetching starts sheet loads that nothing has claimed yet.
    EXPECT_GT(unclaimedPrefetches(), 0u);
    // Building the three splashes and the four roster fighters must claim every prefetched sheet,
    // leaving none unclaimed.
    const std::array<BloodEffect, 3> blood;
    const Fighter fighters[] = {buildTavoRenn(), buildVantrix(), buildMirelVasque(),
                                buildDorsanPell()};
    EXPECT_EQ(unclaimedPrefetches(), 0u);
    finishSheetLoads();
}
