/*
 * Tests MainMenuScreen's key handling and layout. W and S move the selection with wrap-around and
 * play UiMoveMain; other keys leave the selection unchanged and silent. In every case the item
 * colours follow the selection. Drawing places the entries, their shadows, the cursor and the
 * background.
 */
#include "FrontendTestSupport.hpp"
#include "frontend/MainMenuScreen.hpp"
#include "frontend/MenuStyle.hpp"

#include <gtest/gtest.h>

namespace {

class MainMenuTest : public ::testing::Test {
  protected:
    // Declared before menu, so it is constructed before the screen that plays through it.
    AudibleBanks audible{{BankUi}};
    sf::Font font;
    // Built with testTextures and a font with nothing loaded; the tests check positions and
    // colours, not glyphs.
    MainMenuScreen menu{testTextures(), font};
};

// Exactly the highlighted entry must be in highlightColour and every other entry white.
void expectHighlight(const MainMenuScreen& menu, int highlighted) {
    for (int i = 0; i < MenuItemCount; ++i)
        EXPECT_EQ(menu.items[i].getFillColor(),
                  i == highlighted ? highlightColour : sf::Color::White)
            << "entry " << i;
}

} // namespace

TEST_F(MainMenuTest, WAndSWrapRoundWithTheirSound) {
    struct Case {
        int from;
        sf::Keyboard::Key key;
        int to;
    };
    const Case cases[] = {
        {MenuStory, sf::Keyboard::S, MenuDuel},   {MenuOptions, sf::Keyboard::S, MenuExit},
        {MenuExit, sf::Keyboard::S, MenuStory},   {MenuStory, sf::Keyboard::W, MenuExit},
        {MenuOptions, sf::Keyboard::W, MenuDuel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        // Stopping every sound first means playingSlots shows only what this key started.
        stopAllSounds();
        menu.selected = c.from;
        menu.handleKey(c.key);
        EXPECT_EQ(menu.selected, c.to);
        EXPECT_EQ(playingSlots(BankUi), std::vector<int>{UiMoveMain});
        expectHighlight(menu, c.to);
    }
}

TEST_F(MainMenuTest, OtherKeysOnlyRefreshTheHighlight) {
    menu.selected = MenuOptions;
    // None of these keys is W or S, so each must leave the selection unchanged with no sound.
    for (const sf::Keyboard::Key key : {sf::Keyboard::A, sf::Keyboard::D, sf::Keyboard::Escape,
                                        sf::Keyboard::BackSpace, sf::Keyboard::Up}) {
        menu.handleKey(key);
        EXPECT_EQ(menu.selected, MenuOptions);
        EXPECT_TRUE(playingSlots(BankUi).empty()) << "key " << key;
        expectHighlight(menu, MenuOptions);
    }
}

TEST_F(MainMenuTest, DrawsTheEntriesSeventyUnitsApartWithTheCursorBesideTheHighlight) {
    menu.selected = MenuOptions;
    menu.draw(testWindow());
    // The rows are 70 units apart. The cursor sits 85 units left of the entries and 15 below the
    // Options row at 419.71429.
    const float rows[MenuItemCount] = {279.71429f, 349.71429f, 419.71429f, 489.71429f};
    for (int i = 0; i < MenuItemCount; ++i) {
        EXPECT_EQ(menu.items[i].getPosition(), sf::Vector2f(224.8f, rows[i]));
        // Each shadow is offset 10 units right and 10 down from its entry.
        EXPECT_EQ(menu.shadows[i].getPosition(), sf::Vector2f(234.8f, rows[i] + 10.f));
        EXPECT_EQ(menu.shadows[i].getFillColor(), sf::Color::Black);
    }
    EXPECT_EQ(menu.cursor.getPosition(), sf::Vector2f(139.8f, 434.71429f));
    EXPECT_EQ(menu.cursor.getSize(), sf::Vector2f(70.f, 70.f));
    EXPECT_EQ(menu.background.getSize(), sf::Vector2f(1024.f, 768.f));
    EXPECT_EQ(menu.background.getTextureRect(), sf::IntRect(1440, 885, 390, 250));
    EXPECT_EQ(menu.items[MenuExit].getString(), "EXIT");
    expectHighlight(menu, MenuOptions);
}
