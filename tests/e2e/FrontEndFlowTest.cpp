#include "GameProcess.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace {

bool isYellow(const sf::Color& c) {
    return c.r >= 200 && c.g >= 200 && c.b <= 60;
}

int yellowPixels(const sf::Image& shot, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (isYellow(shot.getPixel(x, y)))
                ++count;
    return count;
}

// Menu row k of the main menu and the options, in window pixels at scale 1.
int rowTop(int row) {
    return 280 + 70 * row;
}

// The highlighted caption is the one yellow row of the menu column.
bool highlightsRow(const sf::Image& shot, int row, int rowCount) {
    for (int k = 0; k < rowCount; ++k) {
        const bool yellow = yellowPixels(shot, 225, rowTop(k), 380, 60) > 30;
        if (yellow != (k == row))
            return false;
    }
    return true;
}

// Four of the five music bars are lit at the start.
bool showsLitMusicBars(const sf::Image& shot) {
    return yellowPixels(shot, 640, rowTop(0), 160, 60) > 4 * 15 * 50;
}

bool isMainMenuOn(const sf::Image& shot, int row) {
    return highlightsRow(shot, row, 4) && !showsLitMusicBars(shot);
}

void tapKeys(const GameProcess& game, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        game.tapKey(key);
}

bool waitForOutputCount(const GameProcess& game, const std::string& text, int count,
                        std::chrono::seconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (countOccurrences(game.output(), text) >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The start-up wait ignores keys, so the intro is skipped once it is showing.
bool skipToMainMenu(const GameProcess& game) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        game.tapKey("q");
        if (game.waitForPicture([](const sf::Image& shot) { return isMainMenuOn(shot, 0); },
                                std::chrono::seconds(2)))
            return true;
    }
    return false;
}

const char* const hudLine = "[*] Loading game textures...";

} // namespace

TEST(FrontEndFlow, MainMenuThroughOptionsAndADuelAndBackToExit) {
    GameProcess game(GK_BUILD_DIR);
    ASSERT_TRUE(game.waitForStart()) << game.output() << game.errors();
    ASSERT_TRUE(skipToMainMenu(game)) << "the intro gives way to the main menu";

    tapKeys(game, {"s", "s", "Return"});
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return highlightsRow(shot, 0, 6) && showsLitMusicBars(shot);
    })) << "the options, MUSIC highlighted";
    tapKeys(game, {"Escape"});
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return isMainMenuOn(shot, 2); }))
        << "back on the main menu, OPTIONS still highlighted";

    // Both players pick Dorsan_Pell: the completing pick and the flash's end each start the fight.
    const int hudBuilds = countOccurrences(game.output(), hudLine);
    tapKeys(game, {"w", "Return", "space", "Return"});
    EXPECT_TRUE(waitForOutputCount(game, hudLine, hudBuilds + 2)) << game.output();
    EXPECT_TRUE(game.waitForOutput("POS Y: ")) << "the fighters step";

    tapKeys(game, {"Escape", "Escape"});
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) { return isMainMenuOn(shot, 1); }))
        << "back on the main menu, DUEL still highlighted";

    tapKeys(game, {"s", "s", "Return"});
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(game.sanitizerReport(), "") << "the menu music was playing at the exit";
}

TEST(FrontEndFlow, AResizeAndAWindowCloseDuringAFight) {
    GameProcess game(GK_BUILD_DIR);
    ASSERT_NE(game.waitForWindow(), 0u) << game.errors();
    ASSERT_TRUE(game.waitForOutput("INFO: Game loaded in ")) << game.output();
    ASSERT_TRUE(skipToMainMenu(game));

    const int hudBuilds = countOccurrences(game.output(), hudLine);
    tapKeys(game, {"s", "Return", "space", "Return"});
    ASSERT_TRUE(waitForOutputCount(game, hudLine, hudBuilds + 2)) << game.output();
    ASSERT_TRUE(game.waitForOutput("POS Y: ")) << "the fighters step";

    game.resize(2048, 768);
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(2048, 768) && isGrey(shot.getPixel(100, 384)) &&
               isGrey(shot.getPixel(1948, 384)) && !isGrey(shot.getPixel(1024, 384));
    })) << "the fight stands in a centred band between grey bars";
    const int stepsBefore = countOccurrences(game.output(), "POS Y: ");
    EXPECT_TRUE(waitForOutputCount(game, "POS Y: ", stepsBefore + 10)) << "the fight goes on";

    game.requestClose();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_EQ(game.sanitizerReport(), "");
}
