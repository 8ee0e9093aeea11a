/*
 * Tests the story mode ladder screen. beginRun shuffles the four ladder fighters into opponents
 * through std::rand and lays out every shape from one texture. recordWin followed by resetCounters
 * prepares the next climb, and each animate call advances one frame: it moves the player portrait
 * and marker, blinks the title and marker, and nudges the history theme's play position. The tests
 * seed std::srand so the shuffles repeat. The fighterCells table gives each fighter's name plate
 * and portrait cell, so the drawn tower can be checked against whatever order the shuffle
 * produced.
 */
#include "frontend/StoryLadderScreen.hpp"

#include "SilentSlot.hpp"
#include "fight/CharacterTable.hpp"

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

// Kept in ascending order, because isPermutationOfFighters compares it against sorted opponents.
const int fighters[4] = {0, 3, 4, 6};

struct FighterCells {
    int character;
    sf::IntRect namePlate;
    int portraitLeft;
};

const FighterCells fighterCells[] = {
    {0, {921, 1006, 70, 16}, 923},
    {3, {993, 1024, 70, 16}, 1016},
    {4, {921, 1042, 70, 16}, 1047},
    {6, {921, 1060, 70, 16}, 1109},
};

// Dereferences the find_if result, so only characters listed in fighterCells may be asked for.
const FighterCells& cellsOf(int character) {
    return *std::find_if(std::begin(fighterCells), std::end(fighterCells),
                         [character](const FighterCells& c) { return c.character == character; });
}

bool isPermutationOfFighters(const std::array<int, 4>& opponents) {
    std::array<int, 4> sorted = opponents;
    std::sort(sorted.begin(), sorted.end());
    return std::equal(sorted.begin(), sorted.end(), std::begin(fighters));
}

float playerY(const StoryLadderScreen& ladder) {
    return ladder.shapes[LadderPlayerPortrait].getPosition().y;
}

} // namespace

TEST(StoryLadder, EveryRunShufflesTheFourFightersAnew) {
    std::srand(11);
    const sf::Texture sheet;
    StoryLadderScreen ladder(&sheet);
    std::set<std::array<int, 4>> orders;
    std::set<int> topFloors;
    // Opponents are always the same four fighters whatever the player is. Over 100 seeded runs,
    // more than 12 of the 24 possible orders must appear, and each fighter must top the tower at
    // least once.
    for (int run = 0; run < 100; ++run) {
        ladder.beginRun(3);
        ASSERT_TRUE(isPermutationOfFighters(ladder.opponents)) << "run " << run;
        orders.insert(ladder.opponents);
        topFloors.insert(ladder.opponents[0]);
    }
    EXPECT_GT(orders.size(), 12u);
    EXPECT_EQ(topFloors.size(), 4u);
}

TEST(StoryLadder, BuildsTheTowerFromTheOpponentsAndThePlayer) {
    std::srand(5);
    const sf::Texture sheet;
    StoryLadderScreen ladder(&sheet);
    for (const int player : fighters) {
        SCOPED_TRACE(testing::Message() << "player " << player);
        ladder.beginRun(player);
        ASSERT_EQ(ladder.shapes.size(), static_cast<std::size_t>(LadderShapeCount));
        EXPECT_EQ(ladder.shapes[LadderBackground].getTextureRect(),
                  sf::IntRect(505, 773, 399, 277));
        EXPECT_EQ(ladder.shapes[LadderBackground].getSize(), sf::Vector2f(1024.f, 768.f));
        EXPECT_EQ(ladder.shapes[LadderTitle].getTextureRect(), sf::IntRect(921, 765, 126, 18));
        for (int k = 0; k < 4; ++k) {
            const FighterCells& cells = cellsOf(ladder.opponents[k]);
            const sf::RectangleShape& plate = ladder.shapes[LadderFirstNamePlate + k];
            const sf::RectangleShape& portrait = ladder.shapes[LadderFirstPortrait + k];
            EXPECT_EQ(plate.getTextureRect(), cells.namePlate);
            // Floor k of the tower runs downward: plates sit 134 apart from y 155 and portraits
            // 131 apart from y 143. The player portrait and marker start together at (252, 530).
            EXPECT_EQ(plate.getPosition(), sf::Vector2f(542.f, 155.f + 134.f * k));
            EXPECT_EQ(portrait.getTextureRect(), sf::IntRect(cells.portraitLeft, 789, 26, 32));
            EXPECT_EQ(portrait.getPosition(), sf::Vector2f(380.f, 143.f + 131.f * k));
            EXPECT_EQ(plate.getTexture(), &sheet);
        }
        const sf::RectangleShape& me = ladder.shapes[LadderPlayerPortrait];
        EXPECT_EQ(me.getTextureRect(), sf::IntRect(cellsOf(player).portraitLeft, 789, 26, 32));
        EXPECT_EQ(me.getPosition(), sf::Vector2f(252.f, 530.f));
        EXPECT_EQ(ladder.shapes[LadderMarker].getTextureRect(), sf::IntRect(1143, 787, 31, 36));
        EXPECT_EQ(ladder.shapes[LadderMarker].getPosition(), sf::Vector2f(252.f, 530.f));
    }
}

TEST(StoryLadder, EveryPictureHasItsSizeAndPlace) {
    struct ShapeCase {
        int index;
        sf::Vector2f size;
        sf::Vector2f position;
    };
    // The fourth floor checks the spacing: 155 + 134 * 3 = 557 for the plate and 143 + 131 * 3 =
    // 536 for the portrait.
    const ShapeCase cases[] = {
        {LadderBackground, {1024.f, 768.f}, {0.f, 0.f}},
        {LadderTitle, {321.f, 63.f}, {315.f, 17.f}},
        {LadderFirstNamePlate, {254.f, 56.f}, {542.f, 155.f}},
        {LadderFirstNamePlate + 3, {254.f, 56.f}, {542.f, 557.f}},
        {LadderFirstPortrait, {66.f, 86.f}, {380.f, 143.f}},
        {LadderFirstPortrait + 3, {66.f, 86.f}, {380.f, 536.f}},
        {LadderPlayerPortrait, {80.f, 100.f}, {252.f, 530.f}},
        {LadderMarker, {80.f, 100.f}, {252.f, 530.f}},
    };
    const sf::Texture sheet;
    StoryLadderScreen ladder(&sheet);
    ladder.beginRun(CharTavoRenn);
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.index);
        const sf::RectangleShape& shape = ladder.shapes[c.index];
        EXPECT_EQ(shape.getSize(), c.size);
        EXPECT_EQ(shape.getPosition(), c.position);
    }
    for (const sf::RectangleShape& shape : ladder.shapes) {
        EXPECT_EQ(shape.getTexture(), &sheet);
        EXPECT_EQ(shape.getFillColor(), sf::Color::White);
        EXPECT_EQ(shape.getScale(), sf::Vector2f(1.f, 1.f));
    }
}

TEST(StoryLadder, TheMarkerClimbsOneFloorAfterEachWin) {
    struct ClimbCase {
        float fromY;
        float toY;
        int steps;
    };
    // The portrait moves 3 units on every third frame for the given number of moves: 530 - 3 * 44
    // = 398, 398 - 3 * 44 = 266, and 266 - 3 * 43 = 137.
    const ClimbCase climbs[] = {{530.f, 398.f, 44}, {398.f, 266.f, 44}, {266.f, 137.f, 43}};
    std::srand(3);
    const sf::Texture sheet;
    StoryLadderScreen ladder(&sheet);
    ladder.beginRun(4);
    const std::array<int, 4> opponents = ladder.opponents;
    const sf::Vector2f topPlate = ladder.shapes[LadderFirstNamePlate].getPosition();

    for (const ClimbCase& c : climbs) {
        SCOPED_TRACE(testing::Message() << "win " << ladder.wins + 1);
        ladder.recordWin();
        // recordWin is followed by resetCounters before animating, and the portrait must already
        // stand at the previous floor when the climb begins.
        ladder.resetCounters();
        ASSERT_FLOAT_EQ(playerY(ladder), c.fromY);
        const int lastMove = 3 * c.steps;
        for (int frame = 1; frame <= 281; ++frame) {
            ladder.animate();
            const float expected = c.fromY - 3.f * std::min(frame / 3, c.steps);
            ASSERT_FLOAT_EQ(playerY(ladder), expected) << "frame " << frame;
            ASSERT_EQ(ladder.shapes[LadderMarker].getPosition(),
                      ladder.shapes[LadderPlayerPortrait].getPosition());
            // climbing stays true until frame 3 * steps + 3. For 44 moves it is true through frame
            // 134, two frames after the last move at frame 132.
            ASSERT_EQ(ladder.climbing, frame < lastMove + 3) << "frame " << frame;
        }
        EXPECT_FLOAT_EQ(playerY(ladder), c.toY);
    }
    EXPECT_EQ(ladder.opponents, opponents) << "winning does not reshuffle";
    EXPECT_EQ(ladder.shapes[LadderFirstNamePlate].getPosition(), topPlate);
}

TEST(StoryLadder, TitleAndMarkerBlinkUntilFrameTwoHundred) {
    const sf::Texture sheet;
    StoryLadderScreen ladder(&sheet);
    ladder.beginRun(0);
    for (int frame = 1; frame <= 300; ++frame) {
        ladder.animate();
        int titleLeft;
        int markerLeft;
        if (frame >= 200) {
            titleLeft = 1177;
            markerLeft = 1215;
        } else {
            // Before frame 200, blink phases last seven frames: frames 7 to 13 are on, 14 to 20
            // off, and so on. The marker keeps its on cell for frames 1 to 6. From frame 200 both
            // switch to fixed cells and done is set.
            const bool on = (frame / 7) % 2 == 1;
            titleLeft = on ? 1049 : 921;
            markerLeft = on ? 1143 : 1179;
            if (frame < 7)
                markerLeft = 1143;
        }
        ASSERT_EQ(ladder.shapes[LadderTitle].getTextureRect(), sf::IntRect(titleLeft, 765, 126, 18))
            << "frame " << frame;
        ASSERT_EQ(ladder.shapes[LadderMarker].getTextureRect(),
                  sf::IntRect(markerLeft, 787, 31, 36))
            << "frame " << frame;
        ASSERT_EQ(ladder.done, frame >= 200) << "frame " << frame;
    }
    // resetCounters zeroes the frame counter and clears done.
    ladder.resetCounters();
    EXPECT_EQ(ladder.frameCounter, 0);
    EXPECT_FALSE(ladder.done);
}

TEST(StoryLadder, HistoryThemeJumpsAheadAtFrameOneHundredOnly) {
    const SilentSlot history(BankMusic, TrackHistoryTheme, 12.f);
    // Paused, the play position moves only when the ladder moves it.
    history.sound().play();
    history.sound().pause();
    const sf::Texture sheet;
    StoryLadderScreen ladder(&sheet);
    ladder.beginRun(6);
    for (int frame = 1; frame < 100; ++frame)
        ladder.animate();
    EXPECT_LT(history.sound().getPlayingOffset().asSeconds(), 0.01f);
    ladder.animate();
    // The jump lands about 6.65 seconds in.
    EXPECT_NEAR(history.sound().getPlayingOffset().asSeconds(), 6.65f, 0.01f);

    // Reset to zero, so any later jump through frame 281 would show; none may happen.
    history.sound().setPlayingOffset(sf::Time::Zero);
    for (int frame = 101; frame <= 281; ++frame)
        ladder.animate();
    EXPECT_LT(history.sound().getPlayingOffset().asSeconds(), 0.01f);
}
