/*
 * Tests OptionsScreen: W and S wrap through the six rows, and D and A step each row's value within
 * its limits. Volume levels map to soundBanks' volumes. The game mode sets the no-block and no-hit
 * flags, and the value texts, layout and game speed's frame limit are checked too. difficulty,
 * noBlockMode and noHitMode are globals shared with the screen, so the fixture resets them around
 * every test.
 */
#include "FrontendTestSupport.hpp"
#include "frontend/MenuStyle.hpp"
#include "frontend/OptionsScreen.hpp"
#include "sound/Settings.hpp"

#include <gtest/gtest.h>

namespace {

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // options is constructed before SetUp runs, so the globals are reset and refresh is called
        // to make the texts match them.
        difficulty = DifficultyNormal;
        noBlockMode = noHitMode = false;
        options.refresh();
    }
    void TearDown() override {
        difficulty = DifficultyNormal;
        noBlockMode = noHitMode = false;
        // draw sets the frame limit on the shared testWindow, so it is cleared for later tests.
        testWindow().setFramerateLimit(0);
    }

    AudibleBanks audible{{BankUi, BankMusic}};
    sf::Font font;
    OptionsScreen options{testTextures(), font};
};

// The value a row's D and A change.
int& rowValue(OptionsScreen& options, int row) {
    switch (row) {
    case OptionMusic:
        return options.musicLevel;
    case OptionEffects:
        return options.effectsLevel;
    case OptionDifficulty:
        return difficulty;
    case OptionGameSpeed:
        return options.gameSpeed;
    default:
        return options.gameMode;
    }
}

float levelVolume(int level) {
    // Level -1 gives 0 and level 4 gives 100; the default level 3 gives 80.
    return 20.f * static_cast<float>(level + 1);
}

void syncVolumes(const OptionsScreen& options) {
    // Levels set directly on the screen bypass handleKey, so the banks are brought into line by
    // hand.
    soundBanks.musicVolume = levelVolume(options.musicLevel);
    soundBanks.effectsVolume = levelVolume(options.effectsLevel);
}

void setLevels(OptionsScreen& options, int musicLevel, int effectsLevel) {
    options.musicLevel = musicLevel;
    options.effectsLevel = effectsLevel;
    syncVolumes(options);
}

std::vector<sf::Color> barColours(const std::array<sf::RectangleShape, 5>& bars) {
    std::vector<sf::Color> colours;
    for (const sf::RectangleShape& bar : bars)
        colours.push_back(bar.getFillColor());
    return colours;
}

const sf::Color lit = highlightColour;
const sf::Color dark = sf::Color::White;

} // namespace

TEST_F(OptionsTest, FirstVisitShowsTheDefaults) {
    EXPECT_EQ(options.difficultyText.getString(), "NORMAL");
    EXPECT_EQ(options.gameSpeedText.getString(), "NORMAL");
    EXPECT_EQ(options.gameModeText.getString(), "NONE");
    // Level L lights L + 1 of the five bars, so the default level 3 lights four.
    const std::vector<sf::Color> fourLit = {lit, lit, lit, lit, dark};
    EXPECT_EQ(barColours(options.musicBars), fourLit);
    EXPECT_EQ(barColours(options.effectsBars), fourLit);
    EXPECT_EQ(options.labels[OptionMusic].getFillColor(), highlightColour);
    for (int row = OptionEffects; row < OptionsRowCount; ++row)
        EXPECT_EQ(options.labels[row].getFillColor(), sf::Color::White);
}

TEST_F(OptionsTest, WAndSWrapRoundTheSixRowsWithTheirSound) {
    struct Case {
        int from;
        sf::Keyboard::Key key;
        int to;
    };
    // Wrap-around at both ends, plus the step between the difficulty and controls rows.
    const Case cases[] = {{OptionMusic, sf::Keyboard::W, OptionGameMode},
                          {OptionGameMode, sf::Keyboard::S, OptionMusic},
                          {OptionDifficulty, sf::Keyboard::S, OptionControls},
                          {OptionControls, sf::Keyboard::W, OptionDifficulty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        stopAllSounds();
        options.selectedRow = c.from;
        options.handleKey(c.key);
        EXPECT_EQ(options.selectedRow, c.to);
        EXPECT_EQ(playingSlots(BankUi), std::vector<int>{UiMoveOptions});
        for (int row = 0; row < OptionsRowCount; ++row)
            EXPECT_EQ(options.labels[row].getFillColor(),
                      row == c.to ? highlightColour : sf::Color::White);
    }
}

TEST_F(OptionsTest, EveryRowAtBothLimits) {
    struct Case {
        int row;
        int from;
        sf::Keyboard::Key key;
        int to;
        bool sound;
    };
    // Volume levels run from -1 to 4, and a key at either limit changes nothing and plays no
    // sound. Difficulty, speed and mode play the sound even when clamped at their limits.
    const Case cases[] = {
        {OptionMusic, 4, sf::Keyboard::D, 4, false},
        {OptionMusic, -1, sf::Keyboard::A, -1, false},
        {OptionMusic, 0, sf::Keyboard::A, -1, true},
        {OptionMusic, 3, sf::Keyboard::D, 4, true},
        {OptionEffects, 4, sf::Keyboard::D, 4, false},
        {OptionEffects, -1, sf::Keyboard::A, -1, false},
        {OptionEffects, -1, sf::Keyboard::D, 0, true},
        {OptionEffects, 3, sf::Keyboard::D, 4, true},
        {OptionDifficulty, DifficultyHard, sf::Keyboard::D, DifficultyHard, true},
        {OptionDifficulty, DifficultyEasy, sf::Keyboard::A, DifficultyEasy, true},
        {OptionDifficulty, DifficultyNormal, sf::Keyboard::D, DifficultyHard, true},
        {OptionDifficulty, DifficultyNormal, sf::Keyboard::A, DifficultyEasy, true},
        {OptionGameSpeed, GameSpeedFastest, sf::Keyboard::D, GameSpeedFastest, true},
        {OptionGameSpeed, GameSpeedSlow, sf::Keyboard::A, GameSpeedSlow, true},
        {OptionGameSpeed, GameSpeedNormal, sf::Keyboard::D, GameSpeedFast, true},
        {OptionGameMode, GameModeNoHit, sf::Keyboard::D, GameModeNoHit, true},
        {OptionGameMode, GameModeNone, sf::Keyboard::A, GameModeNone, true},
        {OptionGameMode, GameModeNoBlock, sf::Keyboard::A, GameModeNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.row << " from " << c.from << " key " << c.key);
        stopAllSounds();
        // Both levels start at 2 so the row not under test has a known volume. The row under test
        // is then overridden.
        options.musicLevel = options.effectsLevel = 2;
        options.selectedRow = c.row;
        rowValue(options, c.row) = c.from;
        syncVolumes(options);
        options.handleKey(c.key);
        EXPECT_EQ(rowValue(options, c.row), c.to);
        EXPECT_EQ(isPlaying(BankUi, UiMoveOptions), c.sound);
        // Whichever row changed, both bank volumes must still match their levels afterwards.
        EXPECT_FLOAT_EQ(soundBanks.musicVolume, levelVolume(options.musicLevel));
        EXPECT_FLOAT_EQ(soundBanks.effectsVolume, levelVolume(options.effectsLevel));
    }
}

TEST_F(OptionsTest, ControlsRowAndOtherKeysChangeNothing) {
    options.selectedRow = OptionControls;
    for (const sf::Keyboard::Key key :
         {sf::Keyboard::D, sf::Keyboard::A, sf::Keyboard::Return, sf::Keyboard::Space}) {
        options.handleKey(key);
        // Level 3 is the screen's own default, which SetUp does not touch; each test gets a fresh
        // fixture.
        EXPECT_EQ(options.musicLevel, 3);
        EXPECT_EQ(options.effectsLevel, 3);
        EXPECT_EQ(difficulty, DifficultyNormal);
        EXPECT_EQ(options.gameSpeed, GameSpeedNormal);
        EXPECT_EQ(options.gameMode, GameModeNone);
        EXPECT_EQ(options.selectedRow, OptionControls);
        EXPECT_TRUE(playingSlots(BankUi).empty()) << "key " << key;
    }
}

TEST_F(OptionsTest, MusicChangeReachesThePlayingTrackAtOnce) {
    setLevels(options, 0, 3);
    playMusic(TrackMainTheme);
    options.selectedRow = OptionMusic;
    // Level 0 steps to -1, volume 0, which the playing track takes at once.
    options.handleKey(sf::Keyboard::A);
    EXPECT_FLOAT_EQ(soundBanks.musicVolume, 0.f);
    EXPECT_FLOAT_EQ(soundBanks.sounds[BankMusic][TrackMainTheme].getVolume(), 0.f);
    EXPECT_EQ(barColours(options.musicBars), std::vector<sf::Color>(5, dark));
    // The confirmation is heard at the unchanged effects volume.
    EXPECT_FLOAT_EQ(soundBanks.sounds[BankUi][UiMoveOptions].getVolume(), 80.f);

    options.handleKey(sf::Keyboard::D);
    // Two steps up from -1 reach level 1, giving volume 40 and two lit bars.
    options.handleKey(sf::Keyboard::D);
    EXPECT_FLOAT_EQ(soundBanks.sounds[BankMusic][TrackMainTheme].getVolume(), 40.f);
    EXPECT_EQ(barColours(options.musicBars), (std::vector<sf::Color>{lit, lit, dark, dark, dark}));
}

TEST_F(OptionsTest, EffectsConfirmationIsHeardAtTheNewVolume) {
    setLevels(options, 3, 0);
    options.selectedRow = OptionEffects;
    // Level 0 steps to -1, so the confirmation is played at volume 0, the new effects volume.
    options.handleKey(sf::Keyboard::A);
    EXPECT_FLOAT_EQ(soundBanks.effectsVolume, 0.f);
    EXPECT_FLOAT_EQ(soundBanks.sounds[BankUi][UiMoveOptions].getVolume(), 0.f);
    EXPECT_EQ(barColours(options.effectsBars), std::vector<sf::Color>(5, dark));
    options.handleKey(sf::Keyboard::D);
    // Level 0 gives 20 and lights one bar.
    EXPECT_FLOAT_EQ(soundBanks.sounds[BankUi][UiMoveOptions].getVolume(), 20.f);
    EXPECT_EQ(barColours(options.effectsBars),
              (std::vector<sf::Color>{lit, dark, dark, dark, dark}));
}

TEST_F(OptionsTest, GameModeSetsTheBlockAndHitFlags) {
    struct Case {
        int from;
        sf::Keyboard::Key key;
        const char* text;
        bool noBlock;
        bool noHit;
    };
    // Stepping runs None, NoBlock, NoHit. At either end the mode stays put, but the flags are
    // still set from it.
    const Case cases[] = {
        {GameModeNone, sf::Keyboard::D, "NO BLOCK", true, false},
        {GameModeNoBlock, sf::Keyboard::D, "NO HIT", false, true},
        {GameModeNoHit, sf::Keyboard::D, "NO HIT", false, true},
        {GameModeNoHit, sf::Keyboard::A, "NO BLOCK", true, false},
        {GameModeNoBlock, sf::Keyboard::A, "NONE", false, false},
        {GameModeNone, sf::Keyboard::A, "NONE", false, false},
    };
    options.selectedRow = OptionGameMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        options.gameMode = c.from;
        // The flags start opposite to the expected result, so a pass shows that handleKey wrote
        // them.
        noBlockMode = !c.noBlock;
        noHitMode = !c.noHit;
        options.handleKey(c.key);
        EXPECT_EQ(options.gameModeText.getString(), c.text);
        EXPECT_EQ(noBlockMode, c.noBlock);
        EXPECT_EQ(noHitMode, c.noHit);
    }
}

TEST_F(OptionsTest, ValueTextsFollowTheirValues) {
    difficulty = DifficultyHard;
    options.gameSpeed = GameSpeedFastest;
    // A mode outside the known values shows "NONE".
    options.gameMode = 7;
    options.refresh();
    EXPECT_EQ(options.difficultyText.getString(), "HARD");
    EXPECT_EQ(options.gameSpeedText.getString(), "GRIMMOR");
    EXPECT_EQ(options.gameModeText.getString(), "NONE");
    difficulty = DifficultyEasy;
    options.gameSpeed = GameSpeedSlow;
    options.gameMode = GameModeNoHit;
    options.refresh();
    EXPECT_EQ(options.difficultyText.getString(), "EASY");
    EXPECT_EQ(options.gameSpeedText.getString(), "SLOW");
    EXPECT_EQ(options.gameModeText.getString(), "NO HIT");
}

TEST_F(OptionsTest, DrawPlacesTheBarsAndValuesBesideTheirRows) {
    options.selectedRow = OptionGameSpeed;
    options.draw(testWindow());
    for (int i = 0; i < 5; ++i) {
        // Bars are 35 units apart from x 640: the fifth bar, i = 4, sits at 780.
        const float x = 640.f + 35.f * static_cast<float>(i);
        EXPECT_EQ(options.musicBars[i].getPosition(), sf::Vector2f(x, 279.71429f));
        // The effects bars sit 80 units below the music bars.
        EXPECT_EQ(options.effectsBars[i].getPosition(), sf::Vector2f(x, 359.71429f));
        EXPECT_EQ(options.musicBars[i].getSize(), sf::Vector2f(15.f, 70.f));
    }
    EXPECT_EQ(options.difficultyText.getPosition(), sf::Vector2f(640.f, 419.71429f));
    EXPECT_EQ(options.gameSpeedText.getPosition(), sf::Vector2f(640.f, 559.71429f));
    EXPECT_EQ(options.gameModeText.getPosition(), sf::Vector2f(640.f, 629.71429f));
    EXPECT_EQ(options.labels[OptionGameMode].getPosition(), sf::Vector2f(224.8f, 629.71429f));
    // The cursor is 85 units left of the labels and 15 below the game speed row at 559.71429.
    EXPECT_EQ(options.cursor.getPosition(), sf::Vector2f(139.8f, 574.71429f));
}

TEST(OptionsFrameLimit, GameSpeedSetsTheFrameLimitWhileShownAndItStays) {
    // Not part of the fixture, so SetUp and TearDown do not run; the limit is cleared here by
    // hand.
    sf::Font font;
    OptionsScreen options(testTextures(), font);
    sf::RenderWindow& window = testWindow();
    // Indexed by speed, so the game speeds must run from 0 at GameSpeedSlow up to 3 at
    // GameSpeedFastest.
    const int limits[] = {45, 60, 100, 144};
    for (int speed = GameSpeedSlow; speed <= GameSpeedFastest; ++speed) {
        SCOPED_TRACE(testing::Message() << "game speed " << speed);
        // Cleared before each speed so that only this draw can set the limit being checked.
        window.setFramerateLimit(0);
        options.gameSpeed = speed;
        expectFrameLimit([&] { options.draw(window); }, limits[speed]);
        // Once the options are left the limit stays in force.
        expectFrameLimit([&] { window.clear(); }, limits[speed]);
    }
    // testWindow is shared, so the limit is cleared for later tests.
    window.setFramerateLimit(0);
}
