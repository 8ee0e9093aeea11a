#include "GameProcess.hpp"
#include "ScreenProbes.hpp"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

enum { MainStory, MainDuel, MainOptions, MainExit };
enum { RowMusic, RowEffects, RowDifficulty, RowControls, RowGameSpeed, RowGameMode };
const int p1PunchRow = 5;
const int dorsanPell = 0;
const int fighterIds[] = {0, 3, 4, 6};

// For what takes the game a count of frames: the time at 4 frames a second,
// under a quarter of the 18 a sanitizer build drew at a load average of 62.
seconds deadlineForFrames(int frames) {
    return seconds(frames / 4);
}
// Between rounds and at the match's end.
const int roundOverFrames = 480;

bool showsOptionsOn(const GameProcess& game, int row) {
    return game.waitForPicture([&](const sf::Image& shot) { return isOptionsOn(shot, row); });
}

bool showsMainMenuOn(const GameProcess& game, int row, seconds deadline = seconds(30)) {
    return game.waitForPicture([&](const sf::Image& shot) { return isMainMenuOn(shot, row); },
                               deadline);
}

bool showsLitBars(const GameProcess& game, int row, int lit) {
    return game.waitForPicture([&](const sf::Image& shot) { return litBars(shot, row) == lit; });
}

// Taps the key on the options and waits until the row's value text looks different.
bool changesValue(const GameProcess& game, const std::string& key, int row) {
    const sf::Image before = game.screenshot();
    game.tapKey(key);
    return game.waitForPicture([&](const sf::Image& shot) {
        return differingPixels(before, shot, optionValueArea(row)) > 100;
    });
}

const milliseconds soundStretch(300);
const float silence = 1e-4f;

bool waitForSilence(const GameProcess& game) {
    return waitUntil(
        [&] { return game.soundFrames() > 0 && game.recentSoundPeak(soundStretch) < silence; },
        seconds(15));
}

bool waitForMusic(const GameProcess& game) {
    return waitUntil([&] { return game.recentSoundPeak(soundStretch) > 1e-3f; }, seconds(15));
}

// The loudest sample from the key's tap to the end of the sound it starts. A
// loaded machine may take longer than the sound lasts to read the key, so the
// wait is for the sound to begin and then to end, not for a stretch of it.
float peakAfterTap(const GameProcess& game, const std::string& key) {
    const std::size_t mark = game.soundFrames();
    game.tapKey(key);
    waitUntil([&] { return game.soundPeakSince(mark) >= silence; }, seconds(15));
    waitForSilence(game);
    return game.soundPeakSince(mark);
}

// In a duel both fighters print a step line at each of their logic steps.
int duelStepsSinceFightStart(const GameProcess& game) {
    const std::string output = game.output();
    const std::size_t start = output.rfind(fightStartLine);
    return start == std::string::npos ? 0 : countOccurrences(output.substr(start), stepLine) / 2;
}

// The steps are counted from when the key is down: on a loaded machine starting
// the program that presses it can take longer than the steps themselves. One
// more step, since a step under way as the key went down may have read it up.
void holdForDuelSteps(const GameProcess& game, const std::string& key, int steps) {
    game.holdKey(key);
    const int target = game.outputCount(stepLine) + 2 * (steps + 1);
    waitUntil([&] { return game.outputCount(stepLine) >= target; }, seconds(60));
    game.releaseKey(key);
}

bool lifeBarEmpty(const sf::Image& shot, int player) {
    return lifeBarPixels(shot, player) == 0;
}

// A punch takes 10 steps, and an idle or walking fighter reads the keys every
// 2 or 3 steps; the rest leaves the hit time to reach the screen.
const int punchSteps = 20;

// Holds the key until player 2's life bar empties or a whole punch's steps,
// counted from the key's press, have passed; true if the bar emptied. The
// punch key latches, so one hold is one punch.
bool punchEmptiesBar(const GameProcess& game, const std::string& key) {
    game.holdKey(key);
    const int target = game.outputCount(stepLine) + 2 * punchSteps;
    bool empty = false;
    waitUntil(
        [&] {
            // Counted before the picture, so the last picture shows every step of the punch.
            const bool punchOver = game.outputCount(stepLine) >= target;
            const sf::Image shot = game.screenshot();
            empty = shot.getSize().x > 0 && lifeBarEmpty(shot, 2);
            return empty || punchOver;
        },
        seconds(60));
    game.releaseKey(key);
    return empty;
}

// Player 1 walks forward a little at a time and punches with the key from each
// spot, until player 2's life bar empties.
bool walkAndPunchUntilBarEmpties(const GameProcess& game, const std::string& punchKey,
                                 seconds deadline) {
    return waitUntil(
        [&] {
            holdForDuelSteps(game, "d", 8);
            return punchEmptiesBar(game, punchKey);
        },
        deadline);
}

// With "NO HIT" a round starts with a life of 1: a sliver of the full bar.
bool lifeBarIsSliver(const sf::Image& shot, int player) {
    const int pixels = lifeBarPixels(shot, player);
    return pixels > 0 && pixels < 400;
}

bool showsAnyWinnerBanner(const sf::Image& shot) {
    for (const int id : fighterIds)
        if (showsWinnerBanner(shot, id))
            return true;
    return false;
}

void chooseFromMainMenu(const GameProcess& game, int from, int entry) {
    for (int row = from; row < entry; ++row)
        game.tapKey("s");
    for (int row = from; row > entry; --row)
        game.tapKey("w");
    game.tapKey("Return");
}

// Start, the intro skipped by a key, then the options with MUSIC highlighted.
bool reachOptions(GameProcess& game) {
    if (!game.waitForStart() || !skipToMainMenu(game))
        return false;
    chooseFromMainMenu(game, MainStory, MainOptions);
    return showsOptionsOn(game, RowMusic);
}

void expectCleanExitFromMainMenu(GameProcess& game, int from) {
    chooseFromMainMenu(game, from, MainExit);
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(game.sanitizerReport(), "");
}

} // namespace

// Every options row changed and seen or heard, player 1's punch moved to U on
// the controls screen, then a duel in "NO HIT" won with U.
TEST(Journey, EveryOptionThenARemappedPunchWinsADuel) {
    GameProcess game(GK_BUILD_DIR);
    ASSERT_TRUE(reachOptions(game)) << game.output() << game.errors();
    EXPECT_TRUE(waitForMusic(game)) << "the main theme plays at 80";

    tapKeys(game, {"a", "a", "a", "a"});
    EXPECT_TRUE(showsLitBars(game, RowMusic, 0));
    EXPECT_TRUE(waitForSilence(game)) << "music at 0 silences the playing theme";

    game.tapKey("s");
    ASSERT_TRUE(showsOptionsOn(game, RowEffects));
    tapKeys(game, {"a", "a", "a", "a"});
    EXPECT_TRUE(showsLitBars(game, RowEffects, 0));
    ASSERT_TRUE(waitForSilence(game));
    const float quiet = peakAfterTap(game, "d");
    tapKeys(game, {"d", "d", "d"});
    // Silence is only worth waiting for once the taps have been read.
    EXPECT_TRUE(showsLitBars(game, RowEffects, 4));
    ASSERT_TRUE(waitForSilence(game));
    const float loud = peakAfterTap(game, "d");
    EXPECT_TRUE(showsLitBars(game, RowEffects, 5));
    EXPECT_GT(quiet, 1e-3f) << "the confirmation is heard at effects 20";
    EXPECT_GT(loud, 3.f * quiet) << "and five times as loud at effects 100";

    game.tapKey("w");
    ASSERT_TRUE(showsOptionsOn(game, RowMusic));
    tapKeys(game, {"d", "d", "d", "d"});
    EXPECT_TRUE(showsLitBars(game, RowMusic, 4));
    EXPECT_TRUE(waitForMusic(game)) << "the theme is heard again";

    tapKeys(game, {"s", "s"});
    ASSERT_TRUE(showsOptionsOn(game, RowDifficulty));
    EXPECT_TRUE(changesValue(game, "d", RowDifficulty)) << "NORMAL to HARD";

    tapKeys(game, {"s", "Return"});
    ASSERT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return highlightsControlsRow(shot, 0);
    })) << "the controls screen, J1 ATRAS highlighted";
    tapKeys(game, {"s", "s", "s", "s", "s"});
    ASSERT_TRUE(game.waitForPicture(
        [](const sf::Image& shot) { return highlightsControlsRow(shot, p1PunchRow); }));
    const sf::Image boundToF = game.screenshot();
    const sf::IntRect keyName = controlsKeyNameArea(p1PunchRow);
    game.tapKey("Return");
    EXPECT_TRUE(game.waitForPicture([&](const sf::Image& shot) {
        return yellowPixels(shot, keyName.left, keyName.top, keyName.width, keyName.height) > 20;
    })) << "the key name blinks while the screen waits for a key";
    game.tapKey("u");
    EXPECT_TRUE(game.waitForPicture([&](const sf::Image& shot) {
        return yellowPixels(shot, keyName.left, keyName.top, keyName.width, keyName.height) == 0 &&
               differingPixels(boundToF, shot, keyName) > 30;
    })) << "the row shows its new key, F gave way to U";
    game.tapKey("Escape");
    ASSERT_TRUE(showsOptionsOn(game, RowControls));

    game.tapKey("s");
    ASSERT_TRUE(showsOptionsOn(game, RowGameSpeed));
    EXPECT_TRUE(changesValue(game, "d", RowGameSpeed)) << "NORMAL to FAST";
    game.tapKey("s");
    ASSERT_TRUE(showsOptionsOn(game, RowGameMode));
    EXPECT_TRUE(changesValue(game, "d", RowGameMode)) << "NONE to NO BLOCK";
    EXPECT_TRUE(changesValue(game, "d", RowGameMode)) << "NO BLOCK to NO HIT";
    game.tapKey("Escape");
    ASSERT_TRUE(showsMainMenuOn(game, MainOptions));

    const int fightStarts = game.outputCount(fightStartLine);
    chooseFromMainMenu(game, MainOptions, MainDuel);
    tapKeys(game, {"space", "Return"});
    ASSERT_TRUE(game.waitForOutputCount(fightStartLine, fightStarts + 2)) << game.output();
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return lifeBarIsSliver(shot, 1) && lifeBarIsSliver(shot, 2);
    })) << "NO HIT: both fighters start with a life of 1";

    game.tapKey("Escape");
    EXPECT_TRUE(game.waitForPicture(showsPausePicture)) << "Escape pauses";
    game.tapKey("q");
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return !showsPausePicture(shot); }))
        << "another key resumes";

    // The fighters are let go at frame 120 of the round, their 40th step.
    ASSERT_TRUE(waitUntil([&] { return duelStepsSinceFightStart(game) >= 45; }, seconds(60)));
    // From each spot on the way to player 2, the old key for a whole punch, then the new one.
    bool fPunched = false;
    const bool uPunched = waitUntil(
        [&] {
            holdForDuelSteps(game, "d", 8);
            fPunched = punchEmptiesBar(game, "f");
            return fPunched || punchEmptiesBar(game, "u");
        },
        seconds(180));
    EXPECT_FALSE(fPunched) << "F, the old punch key, no longer punches";
    EXPECT_TRUE(uPunched && !fPunched) << "U punches: player 2's life bar empties";
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return showsWinnerBanner(shot, dorsanPell) && roundsWon(shot, 1) == 1;
    })) << "player 1 wins the round";

    ASSERT_TRUE(game.waitForPicture([](const sf::Image& shot) { return lifeBarIsSliver(shot, 2); },
                                    deadlineForFrames(roundOverFrames)))
        << "the second round";
    EXPECT_TRUE(walkAndPunchUntilBarEmpties(game, "u", seconds(180))) << "the deciding round";
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return roundsWon(shot, 1) == 2; }))
        << "player 1 has won the match";
    EXPECT_TRUE(showsMainMenuOn(game, MainDuel, deadlineForFrames(roundOverFrames)))
        << "the duel ends in the main menu";
    expectCleanExitFromMainMenu(game, MainDuel);
}

// At "SLOW" and in "NO HIT", which gives player 1 a life of 1 against the
// computer's 100, player 1 stands still until the computer has won two rounds.
TEST(Journey, StoryModeToADefeatAndBack) {
    GameProcess game(GK_BUILD_DIR);
    ASSERT_TRUE(reachOptions(game)) << game.output() << game.errors();
    tapKeys(game, {"w", "w"});
    ASSERT_TRUE(showsOptionsOn(game, RowGameSpeed));
    EXPECT_TRUE(changesValue(game, "a", RowGameSpeed)) << "NORMAL to SLOW";
    game.tapKey("s");
    ASSERT_TRUE(showsOptionsOn(game, RowGameMode));
    EXPECT_TRUE(changesValue(game, "d", RowGameMode));
    EXPECT_TRUE(changesValue(game, "d", RowGameMode));
    game.tapKey("Escape");
    ASSERT_TRUE(showsMainMenuOn(game, MainOptions));

    const int fightStarts = game.outputCount(fightStartLine);
    chooseFromMainMenu(game, MainOptions, MainStory);
    game.tapKey("Return");
    ASSERT_TRUE(game.waitForOutputCount(fightStartLine, fightStarts + 1)) << "player 1 picks";
    const Clock::time_point picked = Clock::now();
    // The pick's flash and the ladder take 43 and 281 frames, a cheap screen to draw.
    const int pickAndLadderFrames = 43 + 281;
    EXPECT_TRUE(game.waitForPicture(showsStoryLadder)) << "the tower of opponents";
    ASSERT_TRUE(game.waitForOutputCount(fightStartLine, fightStarts + 2,
                                        deadlineForFrames(pickAndLadderFrames)))
        << "the ladder's end starts the fight";
    const float ladderSeconds = std::chrono::duration<float>(Clock::now() - picked).count();
    EXPECT_GE(ladderSeconds, 0.9f * pickAndLadderFrames / 45.f)
        << "SLOW holds the game to 45 frames a second";
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return lifeBarIsSliver(shot, 1) && lifeBarPixels(shot, 2) > 5000;
    })) << "player 1 at a life of 1, the computer at 100";

    EXPECT_TRUE(game.waitForPicture(
        [](const sf::Image& shot) {
            return lifeBarEmpty(shot, 1) && showsAnyWinnerBanner(shot) && roundsWon(shot, 2) == 1;
        },
        seconds(90)))
        << "the computer wins the first round";
    // A projectile of the first round may win the second during its intro.
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return roundsWon(shot, 2) == 2; },
                                    seconds(180)))
        << "and the second";
    EXPECT_TRUE(game.waitForPicture(showsDefeatPicture, deadlineForFrames(roundOverFrames)))
        << "the defeat picture";
    // The picture stays for 280 frames.
    EXPECT_TRUE(showsMainMenuOn(game, MainStory, deadlineForFrames(280)));
    expectCleanExitFromMainMenu(game, MainStory);
}
