/*
 * Two end-to-end cases run the built game as a separate process through GameProcess. Each sends
 * keys with tapKeys and waits either on screenshots checked by the screen probes or on counts of
 * lines in the game's standard output. The first case walks from the main menu to the options,
 * back, into a fight, back again and out through the menu. The second starts a fight, widens the
 * window and closes it the way a window manager would. Both end by requiring exit status 0 and no
 * sanitizer line on standard error.
 */
#include "GameProcess.hpp"
#include "ScreenProbes.hpp"

#include <gtest/gtest.h>

TEST(FrontEndFlow, MainMenuThroughOptionsAndADuelAndBackToExit) {
    GameProcess game(GK_BUILD_DIR);
    // ASSERT ends the case at once when the window or the load line never appears, and prints both
    // logs so the start-up failure can be read.
    ASSERT_TRUE(game.waitForStart()) << game.output() << game.errors();
    ASSERT_TRUE(skipToMainMenu(game)) << "the intro gives way to the main menu";

    tapKeys(game, {"s", "s", "Return"});
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return isOptionsOn(shot, 0) && litBars(shot, 0) == 4;
    })) << "the options, MUSIC highlighted";
    tapKeys(game, {"Escape"});
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return isMainMenuOn(shot, 2); }))
        << "back on the main menu, OPTIONS still highlighted";

    // Both players pick Dorsan_Pell: the completing pick and the flash's end each start the fight.
    const int hudBuilds = game.outputCount(fightStartLine);
    tapKeys(game, {"w", "Return", "space", "Return"});
    EXPECT_TRUE(game.waitForOutputCount(fightStartLine, hudBuilds + 2)) << game.output();
    EXPECT_TRUE(game.waitForOutput(stepLine)) << "the fighters step";

    tapKeys(game, {"Escape", "Escape"});
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return isMainMenuOn(shot, 1); }))
        << "back on the main menu, DUEL still highlighted";

    tapKeys(game, {"s", "s", "Return"});
    // waitForExit gives -1 when the deadline passes, or 128 plus the signal number when the game
    // was killed, so neither can pass as 0.
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(game.sanitizerReport(), "") << "the menu music was playing at the exit";
}

TEST(FrontEndFlow, AResizeAndAWindowCloseDuringAFight) {
    GameProcess game(GK_BUILD_DIR);
    ASSERT_NE(game.waitForWindow(), 0u) << game.errors();
    ASSERT_TRUE(game.waitForOutput("INFO: Game loaded in ")) << game.output();
    ASSERT_TRUE(skipToMainMenu(game));

    const int hudBuilds = game.outputCount(fightStartLine);
    tapKeys(game, {"s", "Return", "space", "Return"});
    ASSERT_TRUE(game.waitForOutputCount(fightStartLine, hudBuilds + 2)) << game.output();
    ASSERT_TRUE(game.waitForOutput(stepLine)) << "the fighters step";

    game.resize(2048, 768);
    // The window becomes 2048 by 768; the test samples the middle row at x 100 and x 1948 (100
    // pixels in from each edge), which must be grey, and at x 1024 (the centre), which must not.
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(2048, 768) && isGrey(shot.getPixel(100, 384)) &&
               isGrey(shot.getPixel(1948, 384)) && !isGrey(shot.getPixel(1024, 384));
    })) << "the fight stands in a centred band between grey bars";
    // Steps are counted only after the resize, so ten more lines show the fight kept running
    // through it.
    const int stepsBefore = game.outputCount(stepLine);
    EXPECT_TRUE(game.waitForOutputCount(stepLine, stepsBefore + 10)) << "the fight goes on";

    game.requestClose();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(game.sanitizerReport(), "");
}
