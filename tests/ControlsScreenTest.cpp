/*
 * Exercises the key-binding screen through the calls the frame loop makes: key releases go to
 * handleKey and frames go to draw. The tests then read the screen's texts, colours, selection
 * fields and blink counter directly. The fixture builds one screen from the shared test textures
 * and the game font and refreshes it once. A SavedBindings object and a silent move-sound slot are
 * declared before the screen, so C++ member order constructs both first. keyName is checked on its
 * own, both by spot cases and against the whole code table.
 */
#include "frontend/ControlsScreen.hpp"

#include "FrontendTestSupport.hpp"
#include "SilentSlot.hpp"
#include "graphics/SharedTextures.hpp"
#include "sound/Settings.hpp"

#include <SFML/Graphics.hpp>
#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Key = sf::Keyboard;

// Colour the tests expect for the highlighted label and for a lit key name while a capture blinks.
const sf::Color yellow(255, 255, 0);

// One expected keyName result. key is a plain int so that codes outside the enum, such as
// negatives, can be listed.
struct KeyNameCase {
    int key;
    const char* name;
};

sf::Font loadGameFont() {
    sf::Font font;
    font.loadFromFile("resources/Fuente/grimmorKrastle1.ttf");
    return font;
}

class ControlsScreenTest : public ::testing::Test {
  protected:
    // The screen is refreshed once after construction, so the first test reads texts that match
    // the current bindings. Tests that move the selection by hand refresh it again through select.
    ControlsScreenTest() : screen(testTextures(), loadGameFont()) { screen.refresh(); }

    // The key-release event the frame loop would hand over.
    bool release(sf::Keyboard::Key key) { return screen.handleKey(keyRelease(key).key.code); }

    // Feeds keys one after another and drops each result, for sequences such as Return followed by
    // the key to bind.
    void releaseAll(const std::vector<sf::Keyboard::Key>& keys) {
        for (const sf::Keyboard::Key key : keys)
            release(key);
    }

    // Moves the highlight without going through key handling. Rows 0 to 7 form the left column and
    // 8 to 15 the right, so rightColumn must agree with the row before refresh recolours the
    // labels.
    void select(int row) {
        screen.selectedRow = row;
        screen.rightColumn = row >= 8;
        screen.refresh();
    }

    // Converts the key name text to a std::string so it compares directly with keyName results.
    std::string shownName(int row) const { return screen.keyNames[row].getString(); }

    // Declared before screen, so it exists for the screen's whole lifetime.
    SavedBindings saved;
    // The tests stop this slot before a key and read isPlaying afterwards to tell whether a move
    // was heard.
    SilentSlot moveSound{BankUi, UiMoveOptions, 5.f};
    ControlsScreen screen;
};

} // namespace

// Spot-checks codes from each part of the table and the KeyCount sentinel itself. It also checks
// codes outside 0 to 101 (Unknown, 102, -2 and 100000), which must all give the fallback name,
// spelt Unknow.
TEST(KeyName, NamesEveryKeyCodeAndUnknowOtherwise) {
    const KeyNameCase cases[] = {
        {Key::A, "A"},
        {Key::Z, "Z"},
        {Key::Num0, "Num0"},
        {Key::Num9, "Num9"},
        {Key::Escape, "Escape"},
        {Key::LControl, "LControl"},
        {Key::RSystem, "RSystem"},
        {Key::Menu, "Menu"},
        {Key::SemiColon, "SemiColon"},
        {Key::Quote, "Quote"},
        {Key::BackSlash, "BackSlash"},
        {Key::Tilde, "Tilde"},
        {Key::Dash, "Dash"},
        {Key::Space, "Space"},
        {Key::Return, "Return"},
        {Key::BackSpace, "BackSpace"},
        {Key::Tab, "Tab"},
        {Key::Delete, "Delete"},
        {Key::Divide, "Divide"},
        {Key::Left, "Left"},
        {Key::Down, "Down"},
        {Key::Numpad0, "Numpad0"},
        {Key::Numpad9, "Numpad9"},
        {Key::F1, "F1"},
        {Key::F15, "F15"},
        {Key::Pause, "Pause"},
        {Key::KeyCount, "KeyCount"},
        {Key::Unknown, "Unknow"},
        {102, "Unknow"},
        {-2, "Unknow"},
        {100000, "Unknow"},
    };
    // Several cases expect the same string, so the streamed code names the failing one.
    for (const KeyNameCase& c : cases)
        EXPECT_EQ(keyName(c.key), c.name) << "key " << c.key;
}

// The whole table, code by code: a name out of place shows the wrong key.
TEST(KeyName, EveryCodeUpToKeyCountHasItsOwnName) {
    // Builds the expected names in key-code order: 26 letters, 10 digits, 39 named keys, 10 keypad
    // digits, 15 function keys, then Pause and KeyCount, 102 in all.
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names.push_back(std::string(1, letter));
    for (int digit = 0; digit <= 9; ++digit)
        names.push_back("Num" + std::to_string(digit));
    const char* const middle[] = {
        "Escape", "LControl", "LShift",    "LAlt",      "LSystem",  "RControl",  "RShift",
        "RAlt",   "RSystem",  "Menu",      "LBracket",  "RBracket", "SemiColon", "Comma",
        "Period", "Quote",    "Slash",     "BackSlash", "Tilde",    "Equal",     "Dash",
        "Space",  "Return",   "BackSpace", "Tab",       "PageUp",   "PageDown",  "End",
        "Home",   "Insert",   "Delete",    "Add",       "Subtract", "Multiply",  "Divide",
        "Left",   "Right",    "Up",        "Down"};
    names.insert(names.end(), std::begin(middle), std::end(middle));
    for (int digit = 0; digit <= 9; ++digit)
        names.push_back("Numpad" + std::to_string(digit));
    for (int function = 1; function <= 15; ++function)
        names.push_back("F" + std::to_string(function));
    names.push_back("Pause");
    names.push_back("KeyCount");
    // Guards the hand-built list: a dropped or doubled entry would shift every later code onto its
    // neighbour's name.
    ASSERT_EQ(names.size(), 102u);
    // Code 101 is KeyCount, which keyName names instead of treating as unknown.
    for (int key = 0; key < 102; ++key)
        EXPECT_EQ(keyName(key), names[key]) << "key " << key;
}

TEST_F(ControlsScreenTest, EveryRowCarriesItsLabel) {
    const wchar_t* const labels[BindingCount] = {
        L"J1 ATRAS",    L"J1 ADELANTE",      L"J1 SALTAR",          L"J1 AGACHAR",
        L"J1 BLOQUEAR", L"J1 PU\u00D1ETAZO", L"J1 MULTI-PU\u00D1O", L"J1 PATADA",
        L"J2 ATRAS",    L"J2 ADELANTE",      L"J2 SALTAR",          L"J2 AGACHAR",
        L"J2 BLOQUEAR", L"J2 PU\u00D1ETAZO", L"J2 MULTI-PU\u00D1O", L"J2 PATADA"};
    for (int row = 0; row < BindingCount; ++row) {
        // Labels, key names and shadows share the character size 35, which the layout test also
        // finds as the row spacing.
        EXPECT_EQ(screen.labels[row].getString(), sf::String(labels[row])) << "row " << row;
        EXPECT_EQ(screen.labels[row].getCharacterSize(), 35u) << "row " << row;
        EXPECT_EQ(screen.keyNames[row].getCharacterSize(), 35u) << "row " << row;
        EXPECT_EQ(screen.shadows[row].getCharacterSize(), 35u) << "row " << row;
    }
}

TEST_F(ControlsScreenTest, StartsWithTheDefaultKeysAndTheFirstRowHighlighted) {
    const char* const names[BindingCount] = {"A",    "D",     "W",  "S",    "T", "F", "G", "H",
                                             "Left", "Right", "Up", "Down", "I", "J", "K", "L"};
    for (int row = 0; row < BindingCount; ++row) {
        EXPECT_EQ(shownName(row), names[row]) << "row " << row;
        // Only row 0 is highlighted at start. Each shadow is a black copy of its label's text.
        EXPECT_EQ(screen.labels[row].getFillColor(), row == 0 ? yellow : sf::Color::White);
        EXPECT_EQ(screen.shadows[row].getFillColor(), sf::Color::Black);
        EXPECT_EQ(screen.shadows[row].getString(), screen.labels[row].getString());
    }
    // No capture is pending at start, so the first Return begins one.
    EXPECT_FALSE(screen.waitingForKey);
}

// The Ñ must survive as a single character in both players' labels; the unaccented label is the
// control.
TEST_F(ControlsScreenTest, LabelsShowTheTildeNAsOneLetter) {
    EXPECT_EQ(screen.labels[BindP1Punch].getString(), sf::String(L"J1 PU\u00D1ETAZO"));
    EXPECT_EQ(screen.labels[BindP2MultiPunch].getString(), sf::String(L"J2 MULTI-PU\u00D1O"));
    EXPECT_EQ(screen.labels[BindP2Back].getString(), sf::String("J2 ATRAS"));
}

TEST_F(ControlsScreenTest, MovesStayInsideTheirColumn) {
    struct MoveCase {
        int row;
        sf::Keyboard::Key key;
        int expectedRow;
        bool sound;
    };
    // D and A jump between columns and keep the row's place within its column (3 to 11, 11 to 3),
    // and do nothing at the outer column. W and S stop at a column's top and bottom (0, 7, 8, 15).
    // Only a real move plays the sound. Q and Return leave the row alone, and handleKey returns
    // false for every case.
    const MoveCase cases[] = {
        {3, Key::D, 11, false}, {11, Key::A, 3, false},     {11, Key::D, 11, false},
        {3, Key::A, 3, false},  {7, Key::S, 7, false},      {15, Key::S, 15, false},
        {0, Key::W, 0, false},  {8, Key::W, 8, false},      {0, Key::S, 1, true},
        {8, Key::S, 9, true},   {14, Key::W, 13, true},     {7, Key::W, 6, true},
        {2, Key::Q, 2, false},  {2, Key::Return, 2, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " key " << keyName(c.key));
        select(c.row);
        // Cleared for each case, because the Return case starts a capture that would otherwise
        // take the next case's key.
        screen.waitingForKey = false;
        // Stopped so that isPlaying reflects only this case's key.
        moveSound.sound().stop();
        EXPECT_FALSE(release(c.key));
        EXPECT_EQ(screen.selectedRow, c.expectedRow);
        EXPECT_EQ(screen.rightColumn, c.expectedRow >= 8);
        EXPECT_EQ(moveSound.isPlaying(), c.sound);
        // The highlight colour must follow the new row and leave every other row white.
        for (int row = 0; row < BindingCount; ++row)
            EXPECT_EQ(screen.labels[row].getFillColor(),
                      row == c.expectedRow ? yellow : sf::Color::White);
    }
}

TEST_F(ControlsScreenTest, ReturnThenAKeyBindsItToTheHighlightedRow) {
    struct BindCase {
        int row;
        std::vector<sf::Keyboard::Key> keys;
        int bound;
        int* facingWord;
    };
    // Each case presses Return and then a key on one row; Return itself can be bound once a
    // capture is pending. Back and forward rows also write their matching facing word, and only
    // that one. nullptr marks rows with no facing word, where all four words must keep their
    // values.
    const BindCase cases[] = {
        {BindP1Block, {Key::Return, Key::Q}, Key::Q, nullptr},
        {BindP1Back, {Key::Return, Key::Return}, Key::Return, &p1FacingBackKey},
        {BindP1Forward, {Key::Return, Key::A}, Key::A, &p1FacingForwardKey},
        {BindP2Back, {Key::Return, Key::Numpad5}, Key::Numpad5, &p2FacingBackKey},
        {BindP2Forward, {Key::Return, Key::W}, Key::W, &p2FacingForwardKey},
        {BindP1Jump, {Key::Return, Key::S}, Key::S, nullptr},
        {BindP2Kick, {Key::Return, Key::D}, Key::D, nullptr},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        // Taken per case before binding. Its facing array is compared index by index with
        // facingWords below, so it must hold the words in that order.
        const SavedBindings restore;
        const std::array<int, 4> facingBefore = restore.facing;
        select(c.row);
        releaseAll(c.keys);
        EXPECT_EQ(keyBinding(c.row), c.bound);
        EXPECT_FALSE(screen.waitingForKey);
        // The captured key, even a movement key such as A or W, must not also move the highlight.
        EXPECT_EQ(screen.selectedRow, c.row) << "the bound key must not move the highlight";
        EXPECT_EQ(shownName(c.row), keyName(c.bound));
        // Once bound, the key name is drawn white again rather than in the blink colour.
        EXPECT_EQ(screen.keyNames[c.row].getFillColor(), sf::Color::White);
        const std::array<int*, 4> facingWords = {&p1FacingBackKey, &p1FacingForwardKey,
                                                 &p2FacingBackKey, &p2FacingForwardKey};
        for (int i = 0; i < 4; ++i) {
            const int expected = facingWords[i] == c.facingWord ? c.bound : facingBefore[i];
            EXPECT_EQ(*facingWords[i], expected) << "facing word " << i;
        }
    }
}

// Duplicates are not rejected: binding L to player one's punch leaves player two's kick on L as
// well, and both rows show it.
TEST_F(ControlsScreenTest, OneKeyMayServeSeveralActions) {
    select(BindP1Punch);
    releaseAll({Key::Return, Key::L});
    EXPECT_EQ(p1PunchKey, Key::L);
    EXPECT_EQ(p2KickKey, Key::L);
    EXPECT_EQ(shownName(BindP1Punch), "L");
    EXPECT_EQ(shownName(BindP2Kick), "L");
}

// Each leave key makes a release return true, whether the screen is idle or mid-capture. A capture
// started with Return stays pending after leaving, so after refresh the next key, Y here, is
// bound. Each pass puts H back by hand at the end.
TEST_F(ControlsScreenTest, EscapeAndBackSpaceLeaveAndAreNeverBound) {
    for (const sf::Keyboard::Key leaveKey : {Key::Escape, Key::BackSpace}) {
        SCOPED_TRACE(keyName(leaveKey));
        select(BindP1Kick);
        screen.waitingForKey = false;
        EXPECT_TRUE(release(leaveKey));

        release(Key::Return);
        EXPECT_TRUE(release(leaveKey));
        EXPECT_TRUE(screen.waitingForKey) << "the screen still waits on the next visit";
        // The leave key was not taken as the binding; H is the default kick key.
        EXPECT_EQ(p1KickKey, Key::H);

        screen.refresh(); // as on entering from the options
        release(Key::Y);
        EXPECT_EQ(p1KickKey, Key::Y);
        EXPECT_FALSE(screen.waitingForKey);
        p1KickKey = Key::H;
    }
}

// bindKey called directly with no capture pending changes neither the binding nor the shown name.
TEST_F(ControlsScreenTest, BindKeyDoesNothingWhileNotWaiting) {
    select(BindP2Jump);
    screen.bindKey(Key::X);
    EXPECT_EQ(p2JumpKey, Key::Up);
    EXPECT_EQ(shownName(BindP2Jump), "Up");
}

// Thirty draws outside a capture must leave blinkCounter at 0 and the key name white.
TEST_F(ControlsScreenTest, WaitingRowKeyNameBlinksEverySevenFrames) {
    select(BindP2Crouch);
    for (int frame = 1; frame <= 30; ++frame)
        screen.draw(testWindow());
    EXPECT_EQ(screen.blinkCounter, 0) << "no blink while not waiting";
    EXPECT_EQ(screen.keyNames[BindP2Crouch].getFillColor(), sf::Color::White);

    release(Key::Return);
    // During a capture the name is yellow when frame / 7 is odd. Frames 1 to 6 are white, 7 to 13
    // yellow, 14 to 20 white, 21 to 27 yellow, and frame 28 is white again.
    for (int frame = 1; frame <= 28; ++frame) {
        screen.draw(testWindow());
        const bool lit = (frame / 7) % 2 == 1;
        EXPECT_EQ(screen.keyNames[BindP2Crouch].getFillColor(), lit ? yellow : sf::Color::White)
            << "frame " << frame;
    }
    // Three more draws after frame 28: a counter of 3 rather than 31 afterwards shows it was back
    // at 0 after frame 28, and binding M leaves it untouched.
    for (int frame = 1; frame <= 3; ++frame)
        screen.draw(testWindow());
    release(Key::M);
    EXPECT_EQ(screen.blinkCounter, 3) << "binding leaves the blink counter as it was";
    EXPECT_EQ(screen.keyNames[BindP2Crouch].getFillColor(), sf::Color::White);
}

TEST_F(ControlsScreenTest, RowsStandInTwoColumnsThirtyFiveUnitsApart) {
    struct LayoutCase {
        int row;
        sf::Vector2f label;
        float keyNameX;
    };
    // Each column has its own label x. Within a column y grows by 35 per row (row 3 is 105 below
    // row 0), and row 8 lines up with row 0. A key name keeps its label's y at a per-column x.
    // Shadows sit 5 right and 5 down from the label, and the cursor sits 50 left and 10 down.
    const LayoutCase cases[] = {
        {0, {190.66667f, 244.71429f}, 429.6f},      {3, {190.66667f, 349.71429f}, 429.6f},
        {7, {190.66667f, 489.71429f}, 429.6f},      {8, {558.94739f, 244.71429f}, 807.69232f},
        {15, {558.94739f, 489.71429f}, 807.69232f},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        select(c.row);
        // Positions are read after a draw, as the frame loop would see them.
        screen.draw(testWindow());
        const sf::Vector2f label = screen.labels[c.row].getPosition();
        EXPECT_FLOAT_EQ(label.x, c.label.x);
        EXPECT_FLOAT_EQ(label.y, c.label.y);
        EXPECT_FLOAT_EQ(screen.shadows[c.row].getPosition().x, c.label.x + 5.f);
        EXPECT_FLOAT_EQ(screen.shadows[c.row].getPosition().y, c.label.y + 5.f);
        EXPECT_FLOAT_EQ(screen.keyNames[c.row].getPosition().x, c.keyNameX);
        EXPECT_FLOAT_EQ(screen.keyNames[c.row].getPosition().y, c.label.y);
        EXPECT_FLOAT_EQ(screen.cursor.getPosition().x, c.label.x - 50.f);
        EXPECT_FLOAT_EQ(screen.cursor.getPosition().y, c.label.y + 10.f);
    }
    EXPECT_EQ(screen.cursor.getSize(), sf::Vector2f(35.f, 35.f));
    EXPECT_EQ(screen.background.getSize(), sf::Vector2f(1024.f, 768.f));
    // One region of the shared menus texture, stretched over the full 1024 by 768 window.
    EXPECT_EQ(screen.background.getTextureRect(), sf::IntRect(1440, 885, 390, 250));
    EXPECT_EQ(screen.background.getTexture(), &testTextures()[TextureMenus]);
    EXPECT_EQ(screen.background.getPosition(), sf::Vector2f(0.f, 0.f));
    // The cursor shows its whole picture, stretched.
    const sf::Vector2u cursorSize = screen.cursorTexture.getSize();
    // An empty texture would give a 0 by 0 rect, and the rect check below would then pass without
    // proving anything.
    ASSERT_GT(cursorSize.x, 0u) << "the cursor picture is missing";
    EXPECT_EQ(screen.cursor.getTexture(), &screen.cursorTexture);
    EXPECT_EQ(screen.cursor.getTextureRect(),
              sf::IntRect(0, 0, static_cast<int>(cursorSize.x), static_cast<int>(cursorSize.y)));
}
