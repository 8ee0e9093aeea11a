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

bool waitForSilence(const GameProcess& game) {
    return waitUntil(
        [&] { return game.soundFrames() > 0 && game.recentSoundPeak(soundStretch) < 1e-4f; },
        seconds(15));
}

bool waitForMusic(const GameProcess& game) {
    return waitUntil([&] { return game.recentSoundPeak(soundStretch) > 1e-3f; }, seconds(15));
}

// The loudest sample in the 0.6 s after the key is tapped.
float peakAfterTap(const GameProcess& game, const std::string& key) {
    const std::size_t mark = game.soundFrames();
    game.tapKey(key);
    const std::size_t end = mark + GameProcess::soundFramesPerSecond * 6 / 10;
    waitUntil([&] { return game.soundFrames() >= end; }, seconds(10));
    return game.soundPeakSince(mark);
}

// In a duel both fighters print a step line at each of their logic steps.
int duelStepsSinceFightStart(const GameProcess& game) {
    const std::string output = game.output();
    const std::size_t start = output.rfind(fightStartLine);
    return start == std::string::npos ? 0 : countOccurrences(output.substr(start), stepLine) / 2;
}

bool holdForDuelSteps(const GameProcess& game, const std::string& key, int steps) {
    const int target = game.outputCount(stepLine) + 2 * steps;
    return game.holdKeyUntil(key, [&] { return game.outputCount(stepLine) >= target; });
}

// Player 1 walks forward a little, then punches once with the key.
void walkAndPunch(const GameProcess& game, const std::string& punchKey) {
    holdForDuelSteps(game, "d", 8);
    holdForDuelSteps(game, punchKey, 4);
}

bool walkAndPunchUntil(const GameProcess& game, const std::string& punchKey,
                       const std::function<bool(const sf::Image&)>& done, seconds deadline) {
    return waitUntil(
        [&] {
            walkAndPunch(game, punchKey);
            return done(game.screenshot());
        },
        deadline);
}

bool lifeBarEmpty(const sf::Image& shot, int player) {
    return lifeBarPixels(shot, player) == 0;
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
    for (int punch = 0; punch < 6; ++punch)
        walkAndPunch(game, "f");
    const sf::Image afterF = game.screenshot();
    EXPECT_TRUE(lifeBarIsSliver(afterF, 2) && !showsAnyWinnerBanner(afterF))
        << "F, the old punch key, no longer punches";

    // From where F did nothing.
    holdForDuelSteps(game, "u", 4);
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return lifeBarEmpty(shot, 2); }))
        << "U punches: player 2's life bar empties";
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return showsWinnerBanner(shot, dorsanPell) && roundsWon(shot, 1) == 1;
    })) << "player 1 wins the round";

    ASSERT_TRUE(game.waitForPicture([](const sf::Image& shot) { return lifeBarIsSliver(shot, 2); },
                                    seconds(90)))
        << "the second round";
    EXPECT_TRUE(walkAndPunchUntil(
        game, "u", [](const sf::Image& shot) { return lifeBarEmpty(shot, 2); }, seconds(90)))
        << "the deciding round";
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return roundsWon(shot, 1) == 2; }))
        << "player 1 has won the match";
    EXPECT_TRUE(showsMainMenuOn(game, MainDuel, seconds(90))) << "the duel ends in the main menu";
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
    EXPECT_TRUE(game.waitForPicture(showsStoryLadder)) << "the tower of opponents";
    ASSERT_TRUE(game.waitForOutputCount(fightStartLine, fightStarts + 2, seconds(60)))
        << "the ladder's end starts the fight";
    // The pick's flash and the ladder take 43 and 281 frames, a cheap screen to draw.
    const float ladderSeconds = std::chrono::duration<float>(Clock::now() - picked).count();
    EXPECT_GE(ladderSeconds, 0.9f * 324.f / 45.f) << "SLOW holds the game to 45 frames a second";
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
    EXPECT_TRUE(game.waitForPicture(showsDefeatPicture, seconds(60))) << "the defeat picture";
    EXPECT_TRUE(showsMainMenuOn(game, MainStory, seconds(60)));
    expectCleanExitFromMainMenu(game, MainStory);
}
