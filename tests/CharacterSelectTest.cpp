/*
 * Tests the character-select screen in story mode (one cursor) and duel mode (two cursors) by
 * setting its public fields directly, then calling moveCursor, handleMoveKey, pick, animate or
 * reset and reading back its shapes, counters and sounds. The fixture builds both screens fresh
 * for every test. Shape 0 is the background, shapes 1 to 7 are the portraits by character id, and
 * the cursors come last. The portraits fill a 5 by 2 grid with three empty cells, (2, 0), (0, 1)
 * and (4, 1), which moves skip or refuse. The last test checks the announcer line for each
 * fighter.
 */
#include "FrontendTestSupport.hpp"
#include "fight/CharacterTable.hpp"
#include "frontend/CharacterSelectScreen.hpp"

#include <gtest/gtest.h>

namespace {

using Direction = CharacterSelectScreen::Direction;

// Story mode holds 9 shapes, so only the player 1 cursor exists there; index 9 is valid only on
// the duel screen.
const int p1Cursor = 8;
const int p2Cursor = 9;

const sf::Color white = sf::Color::White;
// Fully transparent: the fill a flashing portrait takes on its off steps.
const sf::Color hidden(0, 0, 0, 0);
const sf::Color blue(0, 0, 255, 255);
// The fill of the three portraits that pick refuses: (1, 0), (1, 1) and (3, 0).
const sf::Color grey(60, 70, 75, 255);

class CharacterSelectTest : public ::testing::Test {
  protected:
    // Held for each test's lifetime, because several tests read the UI bank's sounds through
    // isPlaying.
    AudibleBanks audible{{BankUi}};
    // The second argument chooses duel mode; test 586 confirms twoPlayer stays true on the duel
    // screen.
    CharacterSelectScreen story{testTextures(), false};
    CharacterSelectScreen duel{testTextures(), true};
};

sf::Vector2i p1Cell(const CharacterSelectScreen& screen) {
    return {screen.p1Column, screen.p1Row};
}

sf::Vector2i p2Cell(const CharacterSelectScreen& screen) {
    return {screen.p2Column, screen.p2Row};
}

// Adds 1 because shape 0 is the background, so character id 4 reads shape 5.
sf::Color portraitFill(const CharacterSelectScreen& screen, int character) {
    return screen.shapes[character + 1].getFillColor();
}

void animateTimes(CharacterSelectScreen& screen, int calls) {
    for (int i = 0; i < calls; ++i)
        screen.animate();
}

} // namespace

TEST_F(CharacterSelectTest, GridHoldsTheBackgroundSevenPortraitsAndTheCursors) {
    ASSERT_EQ(story.shapes.size(), 9u);
    ASSERT_EQ(duel.shapes.size(), 10u);
    struct Portrait {
        sf::Vector2f position;
        sf::Color fill;
    };
    // Columns are 171.52429 apart from x 87, and the rows lie at y 136 and 383.94189. Portrait ids
    // map to cells as 0 (0,0), 1 (1,0), 2 (1,1), 3 (2,1), 4 (3,1), 5 (3,0) and 6 (4,0).
    const Portrait portraits[7] = {
        {{87.f, 136.f}, white},
        {{258.52429f, 136.f}, grey},
        {{258.52429f, 383.94189f}, grey},
        {{430.04858f, 383.94189f}, white},
        {{601.57288f, 383.94189f}, white},
        {{601.57288f, 136.f}, grey},
        {{773.09717f, 136.f}, white},
    };
    for (int id = 0; id < 7; ++id) {
        SCOPED_TRACE(testing::Message() << "portrait " << id);
        const sf::RectangleShape& shape = duel.shapes[id + 1];
        EXPECT_EQ(shape.getPosition(), portraits[id].position);
        EXPECT_EQ(shape.getFillColor(), portraits[id].fill);
        EXPECT_EQ(shape.getSize(), sf::Vector2f(151.f, 227.f));
        // Each portrait's texture cell is 64 pixels to the right of the one before; id 3, for
        // example, starts at 904 + 192 = 1096.
        EXPECT_EQ(shape.getTextureRect(), sf::IntRect(904 + 64 * id, 409, 59, 74));
    }
    EXPECT_EQ(duel.shapes[0].getTextureRect(), sf::IntRect(486, 393, 400, 254));
    EXPECT_EQ(duel.shapes[0].getSize(), sf::Vector2f(1024.f, 768.f));
    EXPECT_EQ(duel.shapes[p1Cursor].getTextureRect(), sf::IntRect(904, 571, 67, 82));
    EXPECT_EQ(duel.shapes[p2Cursor].getTextureRect(), sf::IntRect(1051, 571, 67, 82));
    EXPECT_EQ(duel.shapes[p1Cursor].getPosition(), sf::Vector2f(87.f, 136.f));
    EXPECT_EQ(duel.shapes[p2Cursor].getPosition(), sf::Vector2f(87.f, 136.f));
}

TEST_F(CharacterSelectTest, CursorMovesOverTheGridAndAroundItsEmptyCells) {
    struct Case {
        sf::Vector2i from;
        Direction direction;
        sf::Vector2i to; // equal to from when the move is refused
    };
    // A move is refused at the grid edge and wherever the target cell is empty. (1, 0) Right jumps
    // over the empty (2, 0) to land on (3, 0).
    const Case cases[] = {
        {{0, 0}, Direction::Up, {0, 0}},    {{0, 0}, Direction::Left, {0, 0}},
        {{0, 0}, Direction::Down, {0, 0}},  {{0, 0}, Direction::Right, {1, 0}},
        {{1, 0}, Direction::Right, {3, 0}}, {{3, 0}, Direction::Left, {1, 0}},
        {{3, 0}, Direction::Right, {4, 0}}, {{4, 0}, Direction::Right, {4, 0}},
        {{4, 0}, Direction::Down, {4, 0}},  {{1, 1}, Direction::Up, {1, 0}},
        {{1, 1}, Direction::Left, {1, 1}},  {{2, 1}, Direction::Up, {2, 1}},
        {{2, 1}, Direction::Down, {2, 1}},  {{3, 1}, Direction::Right, {3, 1}},
        {{3, 1}, Direction::Up, {3, 0}},    {{1, 0}, Direction::Down, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from (" << c.from.x << ", " << c.from.y << ") direction " << c.direction);
        // Cleared on every case, so the check below sees only the sound of this move.
        stopAllSounds();
        story.p1Column = c.from.x;
        story.p1Row = c.from.y;
        story.moveCursor(true, c.direction);
        EXPECT_EQ(p1Cell(story), c.to);
        // The selector sound is expected exactly when the cell changes.
        EXPECT_EQ(isPlaying(BankUi, UiMoveSelector), c.to != c.from);
    }
}

// D and S drive player 1, and the arrow keys drive player 2. Player 2 goes Right to (2, 1), is
// refused Up because (2, 0) is empty, then goes Left back to (1, 1).
TEST_F(CharacterSelectTest, KeysMoveTheirPlayersCursor) {
    duel.handleMoveKey(sf::Keyboard::D);
    duel.handleMoveKey(sf::Keyboard::D);
    EXPECT_EQ(p1Cell(duel), sf::Vector2i(3, 0));
    EXPECT_EQ(p2Cell(duel), sf::Vector2i(0, 0));
    duel.handleMoveKey(sf::Keyboard::S);
    duel.handleMoveKey(sf::Keyboard::Right);
    duel.handleMoveKey(sf::Keyboard::Down);
    EXPECT_EQ(p1Cell(duel), sf::Vector2i(3, 1));
    EXPECT_EQ(p2Cell(duel), sf::Vector2i(1, 1));
    duel.handleMoveKey(sf::Keyboard::Right);
    duel.handleMoveKey(sf::Keyboard::Up);
    duel.handleMoveKey(sf::Keyboard::Left);
    EXPECT_EQ(p2Cell(duel), sf::Vector2i(1, 1));
    EXPECT_EQ(p1Cell(duel), sf::Vector2i(3, 1));

    // Story mode has no player 2: the arrow keys do nothing.
    stopAllSounds();
    story.handleMoveKey(sf::Keyboard::Right);
    EXPECT_EQ(p1Cell(story), sf::Vector2i(0, 0));
    EXPECT_FALSE(isPlaying(BankUi, UiMoveSelector));
    // D then A moves right and back, so the cell ends where it started but the sound still plays.
    story.handleMoveKey(sf::Keyboard::D);
    story.handleMoveKey(sf::Keyboard::A);
    EXPECT_EQ(p1Cell(story), sf::Vector2i(0, 0));
    EXPECT_TRUE(isPlaying(BankUi, UiMoveSelector));
}

TEST_F(CharacterSelectTest, PickGivesTheFighterOfTheCellAndNothingOnGreyPortraits) {
    struct Case {
        sf::Vector2i cell;
        std::optional<int> character;
    };
    const Case cases[] = {
        {{0, 0}, CharDorsanPell},  {{1, 0}, std::nullopt}, {{3, 0}, std::nullopt},
        {{4, 0}, CharMirelVasque}, {{1, 1}, std::nullopt}, {{2, 1}, CharTavoRenn},
        {{3, 1}, CharVantrix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.cell.x << ", " << c.cell.y << ")");
        for (const bool player1 : {true, false}) {
            // Each player's pick runs from a fresh state, so the other player's flag must still be
            // clear.
            duel.reset();
            (player1 ? duel.p1Column : duel.p2Column) = c.cell.x;
            (player1 ? duel.p1Row : duel.p2Row) = c.cell.y;
            EXPECT_EQ(duel.pick(player1), c.character);
            EXPECT_EQ(player1 ? duel.p1Picked : duel.p2Picked, c.character.has_value());
            // A pick only locks the picking player.
            EXPECT_FALSE(player1 ? duel.p2Picked : duel.p1Picked);
        }
    }
}

// A refused pick starts no flash, leaves the fill grey and never completes the screen.
TEST_F(CharacterSelectTest, PickOnAGreyPortraitStartsNoFlash) {
    story.p1Column = 1;
    ASSERT_FALSE(story.pick(true));
    animateTimes(story, 60);
    EXPECT_EQ(story.p1FlashStep, 0);
    EXPECT_EQ(portraitFill(story, 1), grey);
    EXPECT_FALSE(story.isComplete());
}

// Once player 1 has picked, neither the key nor a direct moveCursor call moves that cursor or
// plays a sound. Player 2 is unaffected.
TEST_F(CharacterSelectTest, PickedPlayerStopsWhileTheOtherMovesOn) {
    ASSERT_EQ(duel.pick(true), CharDorsanPell);
    stopAllSounds();
    duel.handleMoveKey(sf::Keyboard::D);
    duel.moveCursor(true, Direction::Right);
    EXPECT_EQ(p1Cell(duel), sf::Vector2i(0, 0));
    EXPECT_FALSE(isPlaying(BankUi, UiMoveSelector));
    duel.handleMoveKey(sf::Keyboard::Right);
    EXPECT_EQ(p2Cell(duel), sf::Vector2i(1, 0));
    EXPECT_TRUE(isPlaying(BankUi, UiMoveSelector));
}

TEST_F(CharacterSelectTest, FlashRunsItsStepsAndEndsBlueOnThe45thCall) {
    story.p1Column = 4; // Mirel_Vasque
    ASSERT_EQ(story.pick(true), CharMirelVasque);
    struct Check {
        int call;
        sf::Color fill;
    };
    // The portrait stays white for nine calls and turns hidden on call 10. After that it switches
    // every five calls, and on call 45 it settles on blue, where it stays.
    const Check checks[] = {{1, white},  {9, white},   {10, hidden}, {14, hidden}, {15, white},
                            {19, white}, {20, hidden}, {24, hidden}, {25, white},  {30, hidden},
                            {35, white}, {40, hidden}, {44, hidden}, {45, blue},   {80, blue}};
    // The checks hold cumulative call counts, so only the difference is animated each time.
    int calls = 0;
    for (const Check& check : checks) {
        animateTimes(story, check.call - calls);
        calls = check.call;
        SCOPED_TRACE(testing::Message() << "call " << check.call);
        EXPECT_EQ(portraitFill(story, CharMirelVasque), check.fill);
        EXPECT_EQ(story.isComplete(), check.call >= 45);
    }
    EXPECT_EQ(story.p1FlashStep, 9);
    // No other portrait took part.
    EXPECT_EQ(portraitFill(story, CharDorsanPell), white);
}

// Each flash lasts 45 calls counted from its own pick. Player 1 ends at call 45, but player 2, who
// picked 20 calls later, ends 45 calls after that pick, which is call 65 in all.
TEST_F(CharacterSelectTest, DuelCompletesOnlyWhenBothFlashesHaveEnded) {
    ASSERT_EQ(duel.pick(true), CharDorsanPell);
    animateTimes(duel, 20);
    // Both players on the same fighter: one portrait runs both flashes.
    ASSERT_EQ(duel.pick(false), CharDorsanPell);
    animateTimes(duel, 25);
    EXPECT_EQ(duel.p1FlashStep, 9);
    EXPECT_FALSE(duel.isComplete());
    animateTimes(duel, 19);
    EXPECT_FALSE(duel.isComplete());
    duel.animate();
    EXPECT_TRUE(duel.isComplete());
    EXPECT_EQ(portraitFill(duel, CharDorsanPell), blue);
}

// On the 10th call both cursors switch to texture cells 72 pixels further right. Ten calls later
// they switch back, and a pick does not pause this.
TEST_F(CharacterSelectTest, CursorsBlinkEveryTenCallsAlsoAfterAPick) {
    const auto left = [&](int shape) { return duel.shapes[shape].getTextureRect().left; };
    animateTimes(duel, 9);
    EXPECT_EQ(left(p1Cursor), 904);
    duel.animate();
    EXPECT_TRUE(duel.blinkOn);
    EXPECT_EQ(left(p1Cursor), 976);
    EXPECT_EQ(left(p2Cursor), 1123);
    ASSERT_TRUE(duel.pick(true));
    animateTimes(duel, 10);
    EXPECT_FALSE(duel.blinkOn);
    EXPECT_EQ(left(p1Cursor), 904);
    EXPECT_EQ(left(p2Cursor), 1051);
    EXPECT_EQ(duel.shapes[p1Cursor].getTextureRect(), sf::IntRect(904, 571, 67, 82));
}

// Each cursor takes the position of the portrait in its cell: (3, 1) holds portrait 4, and (4, 0)
// holds portrait 6.
TEST_F(CharacterSelectTest, AnimatePlacesEachCursorOnItsCell) {
    duel.p1Column = 3;
    duel.p1Row = 1;
    duel.p2Column = 4;
    duel.animate();
    EXPECT_EQ(duel.shapes[p1Cursor].getPosition(), sf::Vector2f(601.57288f, 383.94189f));
    EXPECT_EQ(duel.shapes[p2Cursor].getPosition(), sf::Vector2f(773.09717f, 136.f));
}

// Both players pick (2, 1), which is Tavo Renn, and 57 calls exceed the 45 a flash needs. Reset
// must clear cells, picks, counters and fills while keeping the blink phase, the mode and the
// shape count.
TEST_F(CharacterSelectTest, ResetGivesAFreshSelectionAndKeepsTheBlinkPhase) {
    duel.p1Column = 2;
    duel.p1Row = 1;
    ASSERT_TRUE(duel.pick(true));
    ASSERT_TRUE(duel.pick(false));
    animateTimes(duel, 57);
    ASSERT_TRUE(duel.isComplete());
    const bool blinkOn = duel.blinkOn;

    duel.reset();
    EXPECT_FALSE(duel.p1Picked);
    EXPECT_FALSE(duel.p2Picked);
    EXPECT_EQ(p1Cell(duel), sf::Vector2i(0, 0));
    EXPECT_EQ(p2Cell(duel), sf::Vector2i(0, 0));
    EXPECT_EQ(duel.blinkCounter, 0);
    EXPECT_EQ(duel.p1FlashDelay + duel.p2FlashDelay + duel.p1FlashStep + duel.p2FlashStep, 0);
    EXPECT_EQ(duel.blinkOn, blinkOn);
    EXPECT_TRUE(duel.twoPlayer);
    ASSERT_EQ(duel.shapes.size(), 10u);
    EXPECT_EQ(portraitFill(duel, CharTavoRenn), white);
    EXPECT_EQ(portraitFill(duel, CharDorsanPell), white);
    EXPECT_EQ(duel.shapes[p1Cursor].getPosition(), sf::Vector2f(87.f, 136.f));
    EXPECT_FALSE(duel.isComplete());
}

TEST(CharacterNameLine, AnnouncerNamesEachFighter) {
    AudibleBanks audible({BankAnnouncer});
    const std::pair<int, int> cases[] = {{CharDorsanPell, LineDorsanPell},
                                         {CharTavoRenn, LineTavoRenn},
                                         {CharVantrix, LineVantrix},
                                         {CharMirelVasque, LineMirelVasque}};
    for (const auto& [character, line] : cases) {
        stopAllSounds();
        playNameLine(character);
        // Exactly one announcer slot is expected to play for each fighter.
        EXPECT_EQ(playingSlots(BankAnnouncer), std::vector<int>{line}) << "character " << character;
    }
}
