/*
 * Checks the game's start-up and window handling from outside through screenshots. The first test
 * runs the built game, finds the version text in the lower left corner of a 1024 by 768 picture,
 * then widens the window to 2048 and expects the same picture centred between grey columns. The
 * second test runs it from scratch directories, each lacking one asset tree, and expects it to
 * start, keep drawing and show the version text only while the font is present. Both tests end the
 * game through requestClose and expect exit code 0.
 */
#include "GameProcess.hpp"
#include "ScreenProbes.hpp"

#include <gtest/gtest.h>

namespace {

// Near-white pixels of the version text in its corner, at the view's scale 1.
int versionTextPixels(const sf::Image& shot, int pictureLeft, int pictureTop) {
    int count = 0;
    // A 70 by 37 box at (30, 723) from the picture's corner; the offsets let the same probe find
    // the text in a centred picture, such as pictureLeft 512 at width 2048.
    for (int y = pictureTop + 723; y < pictureTop + 760; ++y)
        for (int x = pictureLeft + 30; x < pictureLeft + 100; ++x) {
            const sf::Color c = shot.getPixel(x, y);
            if (c.r >= 200 && c.g >= 200 && c.b >= 200)
                ++count;
        }
    return count;
}

// Samples every 7th row and every 5th column, and any sample that is not exactly grey fails the
// check.
bool columnsAreGrey(const sf::Image& shot, int from, int to) {
    for (unsigned y = 0; y < shot.getSize().y; y += 7)
        for (int x = from; x < to; x += 5)
            if (!isGrey(shot.getPixel(x, y)))
                return false;
    return true;
}

void closeAndExpectCleanExit(GameProcess& game) {
    game.requestClose();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

} // namespace

TEST(ProgramEntry, DrawsVersionTextLetterboxesAndClosesCleanly) {
    GameProcess game(GK_BUILD_DIR);
    ASSERT_TRUE(game.waitForStart()) << game.errors();

    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(1024, 768) && versionTextPixels(shot, 0, 0) > 20;
    })) << "version text at (30, 723)";

    // The picture keeps its 1024 by 768 size at this height, so (2048 - 1024) / 2 = 512 columns on
    // each side are bars.
    game.resize(2048, 768);
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(2048, 768) && columnsAreGrey(shot, 0, 512) &&
               columnsAreGrey(shot, 1536, 2048) && versionTextPixels(shot, 512, 0) > 20;
    })) << "grey bars left and right of a centred picture";

    closeAndExpectCleanExit(game);
}

TEST(ProgramEntry, RunsWithoutItsSoundsItsFontOrItsIcon) {
    struct Case {
        const char* leftOut;
        bool textVisible;
    };
    // Without its icon picture the window must still open: an icon of no
    // pixels is refused by the X server.
    const Case cases[] = {
        {"audio", true}, {"resources/Fuente", false}, {"resources/Imagenes", true}};
    // The scoped trace tags any failure inside the loop with the tree that was left out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOut);
        // Declared before the game, so the game is destroyed first and the directory is removed
        // only after the program has ended.
        const ScratchRunDirectory run({c.leftOut});
        GameProcess game(run.path());
        ASSERT_TRUE(game.waitForStart()) << game.errors();
        // A second picture proves the loop goes on after start-up.
        EXPECT_TRUE(game.waitForPicture([&](const sf::Image& shot) {
            return shot.getSize() == sf::Vector2u(1024, 768) &&
                   (versionTextPixels(shot, 0, 0) > 20) == c.textVisible;
        }));
        closeAndExpectCleanExit(game);
        // Counted after the exit, when the whole error stream has been written.
        if (std::string(c.leftOut) == "audio") {
            EXPECT_EQ(countOccurrences(game.errors(), "Failed to open sound file"), 76);
        }
    }
}
