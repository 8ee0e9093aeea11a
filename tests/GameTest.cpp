/*
 * Plays the Game front end as a player would, sending key releases through handleKeyRelease and
 * running update on the shared test window. Each test then checks screens, sounds, the fight's
 * fields and the camera view. GameTestBase swaps the keyboard reader for a scripted one and sets
 * the view as the program entry does. In TearDown it puts back the globals that the game and
 * fighters change: key reader, held keys, frame limit, difficulty, the no-block and no-hit modes,
 * facing words and view. Its AudibleBanks member keeps music, cues, announcer and interface sounds
 * playing silently so that playingSlots shows what started. GameTest runs every test on one shared
 * Game and resets only its menu rows, so each test reaches its screen through the menus;
 * NewGameTest gets a freshly built Game.
 */
#include "frontend/Game.hpp"
#include "FightHarness.hpp"
#include "FrontendTestSupport.hpp"
#include "fight/CharacterTable.hpp"
#include "fighters/Keyboard.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The music track each stage loops.
const int stageTracks[] = {TrackAshgarthTheme, TrackKessaaltarTheme, TrackVeldrogTheme,
                           TrackOstrahallTheme, TrackTharnskeepTheme};

// Updates from a pick's key release to the end of its flash, when no other key comes.
const int flashFrames = 44;

// The default key reader: no key is ever held, so fighters get no keyboard input unless a test
// installs another.
bool noKeyHeld(sf::Keyboard::Key) {
    return false;
}

// Set by the frame loop before each update so that walkInPunching knows the frame.
int scriptFrame = 0;

// Holds forward always and punch on frames 0 to 9 of every 20, so the punch key goes up and comes
// down again every 20 frames.
bool walkInPunching(sf::Keyboard::Key key) {
    return key == p1ForwardKey || (key == p1PunchKey && scriptFrame % 20 < 10);
}

// The fighters read the keyboard and rewrite the facing words; the fight shakes the view.
class GameTestBase : public ::testing::Test {
  protected:
    explicit GameTestBase(Game& game) : game(game) {}

    void SetUp() override {
        keyHeldFunction = noKeyHeld;
        // The view as the program entry sets it up.
        cameraView.setSize(1024.f, 768.f);
        cameraView.setCenter(middle);
    }
    void TearDown() override {
        keyHeldFunction = &sf::Keyboard::isKeyPressed;
        heldKeys.clear();
        // The window is shared, so the frame limit a game-speed test sets is lifted here before
        // the next test.
        testWindow().setFramerateLimit(0);
        difficulty = DifficultyNormal;
        noBlockMode = noHitMode = false;
        p1FacingBackKey = p1BackKey;
        p1FacingForwardKey = p1ForwardKey;
        p2FacingBackKey = p2BackKey;
        p2FacingForwardKey = p2ForwardKey;
        // savedView was copied when the fixture was built, before SetUp moved the view.
        cameraView = savedView;
    }

    // The game acts on releases, so a press is sent as a release alone.
    void press(sf::Keyboard::Key key) { game.handleKeyRelease(keyRelease(key)); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            game.update(testWindow());
    }

    // Frames until the condition holds; false when it has not within the deadline.
    bool framesUntil(const std::function<bool()>& condition, int deadline) {
        // The condition is checked before each frame and once after the last, so it can hold with
        // no frame run and at most deadline frames run.
        for (int frame = 0; frame < deadline; ++frame) {
            if (condition())
                return true;
            frames(1);
        }
        return condition();
    }

    void enterMainMenu() {
        // Forcing the intro and skipping it reaches the main menu the way the player does, main
        // theme included.
        game.screen = ScreenIntro;
        press(sf::Keyboard::Q);
        ASSERT_EQ(game.screen, ScreenMainMenu);
    }

    void chooseMenuEntry(int entry) {
        // The entry is selected directly, then chosen with Return.
        game.mainMenu.selected = entry;
        press(sf::Keyboard::Return);
    }

    // Both players pick from the menu's DUEL: player 1 Dorsan_Pell, player 2 Vantrix.
    void pickDuel() {
        enterMainMenu();
        chooseMenuEntry(MenuDuel);
        // Space picks for player 1 on the first cell; the arrows then move player 2's cursor, and
        // Return picks for player 2.
        press(sf::Keyboard::Space);
        for (const sf::Keyboard::Key key :
             {sf::Keyboard::Right, sf::Keyboard::Right, sf::Keyboard::Down})
            press(key);
        press(sf::Keyboard::Return);
    }

    void playDuelToTheFight() {
        pickDuel();
        // The flash after the completing pick lasts flashFrames updates, after which the fight
        // screen is up.
        frames(flashFrames);
        ASSERT_EQ(game.screen, ScreenDuelFight);
    }

    const sf::Vector2f middle{512.f, 384.f};
    const sf::View savedView = cameraView;
    // Built with each fixture, so each test's sounds play silently and the banks are restored when
    // the test ends.
    AudibleBanks audible{{BankMusicCues, BankMusic, BankAnnouncer, BankUi}};
    Game& game;
};

Game& sharedGame() {
    // Built on first use with the empty test textures and a default font, and kept for the run.
    static Game game(testTextures(), sf::Font(), sf::Clock());
    return game;
}

// Building the roster makes a Game slow to construct, so these tests share one;
// each enters its screens the way the player does, from the state set here.
class GameTest : public GameTestBase {
  protected:
    GameTest() : GameTestBase(sharedGame()) {}

    // The shared Game keeps the rows an earlier test left, so they are set back to the first ones.
    void SetUp() override {
        GameTestBase::SetUp();
        game.mainMenu.selected = MenuStory;
        game.options.selectedRow = OptionMusic;
        game.options.gameSpeed = GameSpeedNormal;
        game.controls.selectedRow = BindP1Back;
        game.controls.rightColumn = false;
        game.controls.waitingForKey = false;
    }
};

// A Game as the program entry has just built it.
class NewGameTest : public GameTestBase {
  protected:
    NewGameTest() : GameTestBase(newGame) {}

    Game newGame{testTextures(), sf::Font(), sf::Clock()};
};

// Exactly one music slot, this track, is playing.
bool onlyTrackPlaying(int track) {
    return playingSlots(BankMusic) == std::vector<int>{track};
}

// The fight's per-fight counters, which its own start leaves to the Game to clear.
const std::pair<const char*, int FightManager::*> fightCounters[] = {
    {"roundFrames", &FightManager::roundFrames},
    {"blinkFrames", &FightManager::blinkFrames},
    {"fightBannerTicks", &FightManager::fightBannerTicks},
    {"p1LowHealthFrames", &FightManager::p1LowHealthFrames},
    {"p2LowHealthFrames", &FightManager::p2LowHealthFrames},
    {"roundOverFrames", &FightManager::roundOverFrames},
    {"finishBannerTicks", &FightManager::finishBannerTicks},
};

void dirtyFightCounters(FightManager& fight) {
    for (const auto& counter : fightCounters)
        fight.*counter.second = 7;
    fight.shaking = true;
    // A 5-unit move of the view, as a shake leaves it.
    cameraView.move(0.f, 5.f);
    fight.paused = true;
}

void expectFightCountersCleared(const FightManager& fight) {
    for (const auto& counter : fightCounters)
        EXPECT_EQ(fight.*counter.second, 0) << counter.first;
    EXPECT_FALSE(fight.shaking);
    EXPECT_EQ(cameraView.getCenter(), sf::Vector2f(512.f, 384.f)) << "the shake's offset is gone";
    EXPECT_FALSE(fight.paused);
}

// Starts a track with the opposite loop flag, so that the next start must set it.
void flipLoop(int track, bool loop) {
    // Sets the loop flag to the opposite of what the next start should set.
    soundBanks.sounds[BankMusic][track].setLoop(!loop);
}

bool isLooped(int track) {
    return soundBanks.sounds[BankMusic][track].getLoop();
}

} // namespace

TEST_F(NewGameTest, StartupWaitLeadsToTheIntroAndAnyKeySkipsIt) {
    EXPECT_EQ(game.screen, ScreenStartupWait);
    // During the startup wait keys are ignored; one update moves to the intro and a second starts
    // its presents cue.
    press(sf::Keyboard::Q);
    EXPECT_EQ(game.screen, ScreenStartupWait);
    frames(1);
    EXPECT_EQ(game.screen, ScreenIntro);
    frames(1);
    ASSERT_TRUE(isPlaying(BankMusicCues, CuePresents));

    // Skipping plays the skip sound, starts the looping main theme, silences every cue and
    // highlights the story entry in yellow, 255, 255, 0.
    press(sf::Keyboard::Q);
    EXPECT_EQ(game.screen, ScreenMainMenu);
    EXPECT_TRUE(isPlaying(BankUi, UiSkipIntro));
    EXPECT_TRUE(onlyTrackPlaying(TrackMainTheme));
    EXPECT_TRUE(soundBanks.sounds[BankMusic][TrackMainTheme].getLoop());
    EXPECT_TRUE(playingSlots(BankMusicCues).empty()) << "no intro cue goes on sounding";
    EXPECT_EQ(game.mainMenu.items[MenuStory].getFillColor(), sf::Color(255, 255, 0));
}

TEST_F(GameTest, KeyTransitions) {
    struct Case {
        int screen;
        sf::Keyboard::Key key;
        int next;
        int uiSound; // -1: none
        bool menuMusic;
    };
    // uiSound is the one interface slot expected to play, and menuMusic means the main theme alone
    // plays afterwards. Escape on a fight screen pauses with the move sound, both back keys on the
    // options screen play the skip sound, and 42, no screen, ignores the key.
    const Case cases[] = {
        {ScreenStartupWait, sf::Keyboard::Escape, ScreenStartupWait, -1, false},
        {ScreenIntro, sf::Keyboard::Space, ScreenMainMenu, UiSkipIntro, true},
        {ScreenMainMenu, sf::Keyboard::Escape, ScreenMainMenu, -1, false},
        {ScreenMainMenu, sf::Keyboard::S, ScreenMainMenu, UiMoveMain, false},
        {ScreenStorySelect, sf::Keyboard::Escape, ScreenMainMenu, -1, true},
        {ScreenStorySelect, sf::Keyboard::BackSpace, ScreenMainMenu, -1, true},
        {ScreenDuelSelect, sf::Keyboard::Escape, ScreenMainMenu, -1, true},
        {ScreenDuelSelect, sf::Keyboard::BackSpace, ScreenMainMenu, -1, true},
        {ScreenOptions, sf::Keyboard::Escape, ScreenMainMenu, UiSkipIntro, false},
        {ScreenOptions, sf::Keyboard::BackSpace, ScreenMainMenu, UiSkipIntro, false},
        {ScreenOptions, sf::Keyboard::Return, ScreenOptions, -1, false},
        {ScreenStoryLadder, sf::Keyboard::Escape, ScreenMainMenu, -1, true},
        {ScreenStoryLadder, sf::Keyboard::BackSpace, ScreenStoryLadder, -1, false},
        {ScreenStoryLadder, sf::Keyboard::Return, ScreenStoryLadder, -1, false},
        {ScreenStoryFight, sf::Keyboard::Escape, ScreenStoryFight, UiMoveMain, false},
        {ScreenDuelFight, sf::Keyboard::Escape, ScreenDuelFight, UiMoveMain, false},
        {ScreenDuelFight, sf::Keyboard::Return, ScreenDuelFight, -1, false},
        {ScreenEnding, sf::Keyboard::Escape, ScreenEnding, -1, false},
        {ScreenDefeat, sf::Keyboard::Return, ScreenDefeat, -1, false},
        {ScreenControls, sf::Keyboard::Escape, ScreenOptions, -1, false},
        {ScreenControls, sf::Keyboard::BackSpace, ScreenOptions, -1, false},
        {ScreenControls, sf::Keyboard::W, ScreenControls, -1, false},
        {42, sf::Keyboard::Escape, 42, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " key " << c.key);
        // Silence first, so only what this release starts is seen.
        stopAllSounds();
        // Unpaused, so Escape on a fight screen pauses rather than leaving.
        game.fight.paused = false;
        game.screen = c.screen;
        press(c.key);
        EXPECT_EQ(game.screen, c.next);
        EXPECT_EQ(playingSlots(BankUi),
                  c.uiSound < 0 ? std::vector<int>{} : std::vector<int>{c.uiSound});
        EXPECT_EQ(onlyTrackPlaying(TrackMainTheme), c.menuMusic);
    }
}

TEST_F(GameTest, MenuEntriesEnterTheirScreens) {
    struct Case {
        int entry;
        int screen;
        bool selectorMusic;
    };
    const Case cases[] = {{MenuStory, ScreenStorySelect, true},
                          {MenuDuel, ScreenDuelSelect, true},
                          {MenuOptions, ScreenOptions, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry);
        enterMainMenu();
        stopAllSounds();
        // Nonzero characters, so entering a selection screen is seen to set both back to 0.
        game.p1Character = game.p2Character = 4;
        // Not looping, so a selector theme started by the entry must set its loop.
        flipLoop(TrackSelectorTheme, true);
        chooseMenuEntry(c.entry);
        EXPECT_EQ(game.screen, c.screen);
        EXPECT_TRUE(playingSlots(BankUi).empty()) << "Return plays no sound";
        EXPECT_EQ(onlyTrackPlaying(TrackSelectorTheme), c.selectorMusic);
        if (c.selectorMusic) {
            EXPECT_TRUE(isLooped(TrackSelectorTheme));
            EXPECT_EQ(game.p1Character, 0);
            EXPECT_EQ(game.p2Character, 0);
        }
    }
}

TEST_F(GameTest, MenuWrapsWithWAndS) {
    enterMainMenu();
    stopAllSounds();
    // W from the story entry wraps to exit, and S from exit wraps back to story, the highlight
    // following.
    press(sf::Keyboard::W);
    EXPECT_EQ(game.mainMenu.selected, MenuExit);
    EXPECT_TRUE(isPlaying(BankUi, UiMoveMain));
    press(sf::Keyboard::S);
    EXPECT_EQ(game.mainMenu.selected, MenuStory);
    EXPECT_EQ(game.mainMenu.items[MenuStory].getFillColor(), sf::Color(255, 255, 0));
    EXPECT_EQ(game.mainMenu.items[MenuExit].getFillColor(), sf::Color::White);
}

TEST_F(GameTest, OptionsAndBackKeepTheRowAndTheRunningTheme) {
    enterMainMenu();
    sf::Sound& theme = soundBanks.sounds[BankMusic][TrackMainTheme];
    // Half a second in, so a restart of the theme would show a smaller offset.
    theme.setPlayingOffset(sf::seconds(0.5f));
    // Entering brings the screen up to date with the settings.
    difficulty = DifficultyHard;
    chooseMenuEntry(MenuOptions);
    EXPECT_EQ(game.options.difficultyText.getString(), "HARD");
    // Two S moves go from the music row to the difficulty row, which the return visit keeps.
    press(sf::Keyboard::S);
    press(sf::Keyboard::S);
    frames(1);
    press(sf::Keyboard::Escape);
    EXPECT_EQ(game.screen, ScreenMainMenu);
    EXPECT_EQ(game.mainMenu.selected, MenuOptions);
    EXPECT_TRUE(theme.getStatus() == sf::Sound::Playing);
    EXPECT_GE(theme.getPlayingOffset(), sf::seconds(0.5f)) << "the theme was not restarted";

    chooseMenuEntry(MenuOptions);
    EXPECT_EQ(game.options.selectedRow, OptionDifficulty);
    EXPECT_EQ(game.options.labels[OptionDifficulty].getFillColor(), sf::Color(255, 255, 0));
}

TEST_F(GameTest, OptionsReturnOnControlsOpensTheControlsScreen) {
    enterMainMenu();
    chooseMenuEntry(MenuOptions);
    // Return on each row before controls leaves the screen as it is.
    for (int row = OptionMusic; row < OptionControls; ++row) {
        press(sf::Keyboard::Return);
        EXPECT_EQ(game.screen, ScreenOptions) << "row " << row;
        press(sf::Keyboard::S);
    }
    // Opening the screen brings it up to date with the bindings.
    const SavedBindings restore;
    // Changed after the options were entered, so the Num7 shown proves that the controls screen
    // reads the bindings when opened.
    keyBinding(BindP1Back) = sf::Keyboard::Num7;
    press(sf::Keyboard::Return);
    EXPECT_EQ(game.screen, ScreenControls);
    EXPECT_EQ(game.controls.keyNames[BindP1Back].getString(), "Num7");
    frames(1);
    press(sf::Keyboard::Escape);
    EXPECT_EQ(game.screen, ScreenOptions);
    EXPECT_EQ(game.options.selectedRow, OptionControls);
}

TEST_F(GameTest, GameSpeedSetsTheFrameLimitOnTheOptionsScreen) {
    enterMainMenu();
    chooseMenuEntry(MenuOptions);
    game.options.selectedRow = OptionGameSpeed;
    // Two steps up from normal speed reach the fastest, whose frame limit is 144.
    press(sf::Keyboard::D);
    press(sf::Keyboard::D);
    EXPECT_EQ(game.options.gameSpeedText.getString(), "GRIMMOR");
    expectFrameLimit([&] { frames(1); }, 144);
    // The limit stays when the options are left.
    press(sf::Keyboard::Escape);
    expectFrameLimit([&] { frames(1); }, 144);
}

TEST_F(GameTest, DuelFromTheMenuThroughBothPicksIntoTheFight) {
    pickDuel();
    EXPECT_EQ(game.p1Character, CharDorsanPell);
    EXPECT_EQ(game.p2Character, CharVantrix);
    // The completing pick announces player 2's fighter.
    EXPECT_TRUE(isPlaying(BankAnnouncer, LineVantrix));
    // The completing pick already starts a fight, so its stage's music sounds under the flash.
    EXPECT_TRUE(game.fight.twoPlayer);
    EXPECT_EQ(game.fight.p2Character, CharVantrix);
    EXPECT_TRUE(onlyTrackPlaying(stageTracks[game.stageIndex]));

    // One frame short of the flash's end; the counters and shake are dirtied so that the last
    // frame is seen to clear them.
    frames(flashFrames - 1);
    EXPECT_EQ(game.screen, ScreenDuelSelect);
    game.fight.roundFrames = game.fight.blinkFrames = 7;
    game.fight.shaking = true;
    frames(1);
    EXPECT_EQ(game.screen, ScreenDuelFight);
    EXPECT_EQ(game.fight.p1Character, CharDorsanPell);
    EXPECT_EQ(game.fight.p2Character, CharVantrix);
    EXPECT_TRUE(game.fight.twoPlayer);
    EXPECT_EQ(game.fight.roundFrames, 0);
    EXPECT_EQ(game.fight.blinkFrames, 0);
    EXPECT_FALSE(game.fight.shaking);
    EXPECT_FALSE(game.fight.fightOver);
    EXPECT_EQ(game.fight.stageIndex, game.stageIndex);
    EXPECT_TRUE(onlyTrackPlaying(stageTracks[game.stageIndex]));
}

TEST_F(GameTest, DuelPicksOnGreyPortraitsDoNothing) {
    enterMainMenu();
    chooseMenuEntry(MenuDuel);
    press(sf::Keyboard::D); // player 1 onto the grey portrait at (1, 0)
    press(sf::Keyboard::Left);
    stopAllSounds();
    // Space on a grey portrait neither picks, announces nor sets player 1's character.
    press(sf::Keyboard::Space);
    EXPECT_FALSE(game.duelSelect.p1Picked);
    EXPECT_TRUE(playingSlots(BankAnnouncer).empty());
    EXPECT_EQ(game.p1Character, 0);

    press(sf::Keyboard::Return); // player 2 still on Dorsan_Pell
    // A second Return from the picked player 2 still leaves player 1 unpicked.
    press(sf::Keyboard::Return);
    EXPECT_TRUE(game.duelSelect.p2Picked);
    EXPECT_FALSE(game.duelSelect.p1Picked);
    press(sf::Keyboard::Left); // a picked player does not move
    EXPECT_EQ(game.duelSelect.p2Column, 0);
}

TEST_F(GameTest, BothPlayersMayPickTheSameFighter) {
    enterMainMenu();
    chooseMenuEntry(MenuDuel);
    // Both onto Tavo_Renn, at (2, 1).
    for (const sf::Keyboard::Key key :
         {sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::D, sf::Keyboard::Right,
          sf::Keyboard::Down, sf::Keyboard::Right})
        press(key);
    // D, S, D moved player 1 and Right, Down, Right moved player 2 onto the same cell.
    press(sf::Keyboard::Return);
    press(sf::Keyboard::Space);
    EXPECT_EQ(game.p1Character, CharTavoRenn);
    EXPECT_EQ(game.p2Character, CharTavoRenn);
    frames(flashFrames);
    EXPECT_EQ(game.screen, ScreenDuelFight);
    EXPECT_EQ(game.fight.p1Character, CharTavoRenn);
    EXPECT_EQ(game.fight.p2Character, CharTavoRenn);
}

TEST_F(GameTest, EscapePausesAnyKeyResumesEscapeTwiceLeaves) {
    playDuelToTheFight();
    // Escape in a fight pauses with the move sound; any other key resumes, and while unpaused that
    // key does nothing.
    press(sf::Keyboard::Escape);
    EXPECT_TRUE(game.fight.paused);
    EXPECT_TRUE(isPlaying(BankUi, UiMoveMain));
    press(sf::Keyboard::J);
    EXPECT_FALSE(game.fight.paused);
    EXPECT_EQ(game.screen, ScreenDuelFight);
    press(sf::Keyboard::J);
    EXPECT_FALSE(game.fight.paused);

    // A paused fight stays paused through updates; the second Escape leaves for the main menu and
    // its theme.
    press(sf::Keyboard::Escape);
    frames(3);
    EXPECT_EQ(game.screen, ScreenDuelFight);
    press(sf::Keyboard::Escape);
    EXPECT_EQ(game.screen, ScreenMainMenu);
    EXPECT_TRUE(onlyTrackPlaying(TrackMainTheme));

    // Choosing DUEL again shows a fresh selection.
    chooseMenuEntry(MenuDuel);
    EXPECT_FALSE(game.duelSelect.p1Picked);
    EXPECT_FALSE(game.duelSelect.p2Picked);
    EXPECT_EQ(game.duelSelect.p2Column, 0);
}

TEST_F(GameTest, LeavingAFightMidShakeLeavesTheViewCentredForTheNextScreens) {
    // One shake step puts the centre 5 below the middle, the second 5 above.
    const struct {
        int shakeFrames;
        float offset;
    } cases[] = {{1, 5.f}, {2, -5.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shakeFrames << " shake frames");
        playDuelToTheFight();
        // A fighter's shake request starts the fight's shake on the next update.
        game.fight.p1.shakeRequest = true;
        frames(c.shakeFrames);
        ASSERT_TRUE(game.fight.shaking);
        ASSERT_EQ(cameraView.getCenter(), middle + sf::Vector2f(0.f, c.offset));

        // Pause, then leave, in the middle of the shake.
        press(sf::Keyboard::Escape);
        press(sf::Keyboard::Escape);
        ASSERT_EQ(game.screen, ScreenMainMenu);
        frames(1);
        EXPECT_EQ(cameraView.getCenter(), middle) << "main menu";
        chooseMenuEntry(MenuDuel);
        frames(1);
        EXPECT_EQ(cameraView.getCenter(), middle) << "selection";

        playDuelToTheFight();
        EXPECT_FALSE(game.fight.shaking);
        // Thirty frames into the next fight, no shake has moved the view.
        frames(30);
        EXPECT_EQ(cameraView.getCenter(), middle) << "next fight";
    }
}

TEST_F(GameTest, FinishedDuelReturnsToTheMainMenuWithAFreshSelection) {
    // One life each: player 1 walks in punching and wins both rounds.
    noHitMode = true;
    playDuelToTheFight();
    keyHeldFunction = walkInPunching;
    int frame = 0;
    // At most 10000 frames, so a fight that never ends fails the assertion instead of hanging.
    for (; frame < 10000 && game.screen == ScreenDuelFight; ++frame) {
        // The scripted keys read this frame number.
        scriptFrame = frame;
        frames(1);
    }
    ASSERT_EQ(game.screen, ScreenMainMenu) << "the fight is over within " << frame << " frames";
    EXPECT_TRUE(game.fight.fightOver);
    EXPECT_EQ(game.fight.p1Wins, 2);
    EXPECT_TRUE(onlyTrackPlaying(TrackMainTheme));
    EXPECT_FALSE(game.duelSelect.p1Picked);
    EXPECT_FALSE(game.duelSelect.p2Picked);
    EXPECT_EQ(game.duelSelect.p2Column, 0);
    EXPECT_EQ(game.duelSelect.p1FlashStep, 0);
}

TEST_F(GameTest, EscapeDuringTheSelectionKeepsItUntilItIsEnteredAgain) {
    enterMainMenu();
    chooseMenuEntry(MenuStory);
    press(sf::Keyboard::D);
    // Escape keeps the cursor at column 1, and choosing story again sets it back to 0.
    press(sf::Keyboard::Escape);
    EXPECT_EQ(game.screen, ScreenMainMenu);
    EXPECT_EQ(game.storySelect.p1Column, 1);
    chooseMenuEntry(MenuStory);
    EXPECT_EQ(game.storySelect.p1Column, 0);
}

TEST_F(GameTest, StoryPickPreparesAFightAndTheLadderThenTheLadderStartsIt) {
    enterMainMenu();
    chooseMenuEntry(MenuStory);
    // Three moves right from the first cell reach Mirel_Vasque.
    for (const sf::Keyboard::Key key : {sf::Keyboard::D, sf::Keyboard::D, sf::Keyboard::D})
        press(key);
    press(sf::Keyboard::Return);
    EXPECT_EQ(game.p1Character, CharMirelVasque);
    EXPECT_TRUE(isPlaying(BankAnnouncer, LineMirelVasque));
    EXPECT_FALSE(game.fight.twoPlayer);
    // The story fight has no player 2 character until the ladder chooses an opponent.
    EXPECT_EQ(game.fight.p2Character, 0);
    EXPECT_TRUE(onlyTrackPlaying(stageTracks[game.stageIndex]));
    EXPECT_EQ(game.ladder.playerCharacter, CharMirelVasque);
    EXPECT_EQ(game.ladder.wins, 0);

    // The flash ends on its last frame, bringing the ladder and its theme, played once.
    frames(flashFrames - 1);
    EXPECT_EQ(game.screen, ScreenStorySelect);
    frames(1);
    EXPECT_EQ(game.screen, ScreenStoryLadder);
    EXPECT_TRUE(onlyTrackPlaying(TrackHistoryTheme));
    EXPECT_FALSE(soundBanks.sounds[BankMusic][TrackHistoryTheme].getLoop());

    // 280 ladder frames keep it up, and the 281st starts the fight against the last of the four
    // opponents.
    frames(280);
    EXPECT_EQ(game.screen, ScreenStoryLadder);
    frames(1);
    EXPECT_EQ(game.screen, ScreenStoryFight);
    EXPECT_EQ(game.p2Character, game.ladder.opponents[3]);
    EXPECT_EQ(game.fight.p2Character, game.ladder.opponents[3]);
    EXPECT_FALSE(game.fight.twoPlayer);
}

TEST_F(GameTest, StoryResults) {
    struct Case {
        int winsBefore;
        int p1Health;
        int p2Health;
        int screen;
        int track;
    };
    // A win with 0 or 2 wins before goes back to the ladder, a win after 3 goes to the ending, and
    // a draw or a loss goes to defeat; the ladder's wins grow only on a win.
    const Case cases[] = {
        {0, 40, 0, ScreenStoryLadder, TrackHistoryTheme},
        {2, 1, 0, ScreenStoryLadder, TrackHistoryTheme},
        {3, 100, -20, ScreenEnding, TrackVictoryTheme},
        {1, 30, 30, ScreenDefeat, TrackDefeatTheme},
        {3, 0, 50, ScreenDefeat, TrackDefeatTheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.winsBefore << " wins, lives " << c.p1Health << " to " << c.p2Health);
        game.p1Character = CharVantrix;
        game.ladder.beginRun(CharVantrix);
        game.ladder.wins = c.winsBefore;
        // A nonzero counter, so the return to the ladder is seen to set it back to 0.
        game.ladder.frameCounter = 281;
        game.screen = ScreenStoryFight;
        game.fight.fightOver = true;
        game.fight.p1Health = c.p1Health;
        game.fight.p2Health = c.p2Health;
        // The ladder's theme plays once; victory and defeat loop.
        const bool looped = c.track != TrackHistoryTheme;
        // The loop flag is flipped so that the start of the result's track must set it.
        flipLoop(c.track, looped);
        frames(1);
        EXPECT_EQ(game.screen, c.screen);
        EXPECT_TRUE(onlyTrackPlaying(c.track));
        EXPECT_EQ(isLooped(c.track), looped);
        const bool won = c.p1Health > c.p2Health;
        EXPECT_EQ(game.ladder.wins, c.winsBefore + (won ? 1 : 0));
        if (c.screen == ScreenStoryLadder) {
            EXPECT_EQ(game.ladder.frameCounter, 0);
            EXPECT_FALSE(game.ladder.done);
        }
        if (c.screen == ScreenEnding) {
            EXPECT_EQ(game.ending.character, CharVantrix);
            EXPECT_EQ(game.ending.frameCounter, 0);
        }
        if (c.screen == ScreenDefeat) {
            EXPECT_EQ(game.defeat.frameCounter, 0);
        }
    }
}

TEST_F(GameTest, EndingAndDefeatRunTheirTimeThenTheMainMenu) {
    struct Case {
        int screen;
        int frames;
    };
    // The ending lasts 901 frames and the defeat 281; one frame short, Escape leaves the screen
    // up, and the next frame brings the main menu.
    const Case cases[] = {{ScreenEnding, 901}, {ScreenDefeat, 281}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen);
        // Both screens are shown before one is entered, so whichever runs starts from its show.
        game.ending.show(CharTavoRenn);
        game.defeat.show();
        game.screen = c.screen;
        frames(c.frames - 1);
        press(sf::Keyboard::Escape);
        EXPECT_EQ(game.screen, c.screen);
        frames(1);
        EXPECT_EQ(game.screen, ScreenMainMenu);
        EXPECT_TRUE(onlyTrackPlaying(TrackMainTheme));
    }
}

TEST_F(GameTest, ExitAndUnknownScreensEndTheProgramWithCodeZero) {
    // The threadsafe style runs each death test in a new process that reruns the binary up to this
    // test, rather than forking one that holds the shared window and sounds.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Choosing exit ends the process with code 0.
    EXPECT_EXIT(
        {
            enterMainMenu();
            chooseMenuEntry(MenuExit);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            game.screen = 11;
            frames(1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(GameTest, StoryRunsItsLadderOfFourFightsToTheEndingOrTheDefeat) {
    enum Result { Win, Loss, Draw };
    struct RunCase {
        std::vector<Result> results;
        int lastScreen;
        int lastScreenFrames;
    };
    const RunCase runs[] = {
        {{Win, Win, Win, Win}, ScreenEnding, 901},
        {{Win, Draw}, ScreenDefeat, 281},
        {{Loss}, ScreenDefeat, 281},
    };
    // Where the player's portrait stands when each fight of the run begins.
    const float floorY[] = {530.f, 398.f, 266.f, 137.f};
    for (const RunCase& run : runs) {
        SCOPED_TRACE(testing::Message() << run.results.size() << " fights");
        enterMainMenu();
        chooseMenuEntry(MenuStory);
        press(sf::Keyboard::Return); // Dorsan_Pell, on the first cell
        frames(flashFrames);
        ASSERT_EQ(game.screen, ScreenStoryLadder);
        EXPECT_EQ(game.ladder.wins, 0) << "every run starts anew";
        // Kept to check that the run fights the same four to the end.
        const std::array<int, 4> opponents = game.ladder.opponents;
        for (std::size_t fight = 0; fight < run.results.size(); ++fight) {
            SCOPED_TRACE(testing::Message() << "fight " << fight + 1);
            frames(280);
            ASSERT_EQ(game.screen, ScreenStoryLadder);
            EXPECT_FLOAT_EQ(game.ladder.shapes[LadderPlayerPortrait].getPosition().y,
                            floorY[fight]);
            frames(1);
            ASSERT_EQ(game.screen, ScreenStoryFight);
            // Opponents are met from the last of the array to the first.
            EXPECT_EQ(game.fight.p2Character, opponents[3 - fight]);
            // A few fight frames, then the result is forced by ending the fight with set lives: 60
            // each is a draw, and 0 on one side is that side's loss.
            frames(3);
            const Result result = run.results[fight];
            game.fight.fightOver = true;
            game.fight.p1Health = result == Loss ? 0 : 60;
            game.fight.p2Health = result == Win ? 0 : 60;
            frames(1);
        }
        ASSERT_EQ(game.screen, run.lastScreen);
        EXPECT_EQ(game.ladder.opponents, opponents) << "the run keeps its tower";
        if (run.lastScreen == ScreenEnding) {
            EXPECT_EQ(game.ending.character, CharDorsanPell);
        }
        // The ending or defeat runs its whole time; a Return one frame short does not end it.
        frames(run.lastScreenFrames - 1);
        press(sf::Keyboard::Return);
        EXPECT_EQ(game.screen, run.lastScreen) << "keys do not cut the picture short";
        frames(1);
        EXPECT_EQ(game.screen, ScreenMainMenu);
        EXPECT_TRUE(onlyTrackPlaying(TrackMainTheme));
    }
}

TEST_F(GameTest, AKeyBoundOnTheControlsScreenDrivesTheNextFight) {
    const SavedBindings restore;
    enterMainMenu();
    chooseMenuEntry(MenuOptions);
    game.options.selectedRow = OptionControls;
    press(sf::Keyboard::Return);
    ASSERT_EQ(game.screen, ScreenControls);
    press(sf::Keyboard::S); // J1 ADELANTE
    // Return starts waiting for a key; Escape leaves the screen while it waits, and the wait is
    // still on when the screen is opened again.
    press(sf::Keyboard::Return);
    press(sf::Keyboard::Escape);
    EXPECT_EQ(game.screen, ScreenOptions);
    press(sf::Keyboard::Return);
    ASSERT_EQ(game.screen, ScreenControls);
    EXPECT_TRUE(game.controls.waitingForKey) << "still waiting on the next visit";
    // The key pressed while waiting becomes player 1's forward key and its name is shown.
    press(sf::Keyboard::Num1);
    EXPECT_EQ(p1ForwardKey, sf::Keyboard::Num1);
    EXPECT_EQ(game.controls.keyNames[BindP1Forward].getString(), "Num1");
    press(sf::Keyboard::Escape);
    EXPECT_EQ(game.screen, ScreenOptions);

    // The fight now reads held keys from heldKeys: first D, then the new Num1.
    keyHeldFunction = scriptedKeyHeld;
    heldKeys = {sf::Keyboard::D};
    playDuelToTheFight();
    const Fighter& p1 = game.fight.p1;
    ASSERT_EQ(p1.facing, 1);
    // Up to 1200 frames for the fight's start to unlock player 1's input; the position is only
    // measured once input is live.
    ASSERT_TRUE(framesUntil([&] { return !p1.inputLocked; }, 1200));
    const float startX = p1.position.x;
    frames(60);
    EXPECT_FLOAT_EQ(p1.position.x, startX) << "the old key no longer walks";
    heldKeys = {sf::Keyboard::Num1};
    EXPECT_TRUE(framesUntil([&] { return p1.position.x > startX; }, 120));
}

TEST_F(GameTest, EveryFightStartClearsTheFightsCountersAndPause) {
    struct Case {
        const char* where;
        std::function<void()> leadUp;
        std::function<void()> start;
    };
    // Shared by the story pick and the ladder end cases.
    const auto storyPick = [&] {
        enterMainMenu();
        chooseMenuEntry(MenuStory);
    };
    const Case cases[] = {
        {"story pick", storyPick, [&] { press(sf::Keyboard::Return); }},
        {"duel completing pick",
         [&] {
             enterMainMenu();
             chooseMenuEntry(MenuDuel);
             press(sf::Keyboard::Space);
         },
         [&] { press(sf::Keyboard::Return); }},
        {"duel flash end",
         [&] {
             pickDuel();
             frames(flashFrames - 1);
         },
         [&] { frames(1); }},
        {"ladder end",
         [&] {
             storyPick();
             press(sf::Keyboard::Return);
             // flashFrames and then 280 ladder frames, one short of the fight's start.
             frames(flashFrames + 280);
         },
         [&] { frames(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case leads up to a fight start, dirties the counters, the shake offset and the
        // pause, then starts the fight and checks that all are cleared.
        c.leadUp();
        dirtyFightCounters(game.fight);
        c.start();
        expectFightCountersCleared(game.fight);
    }
    // The last case leaves the shared game in a story fight.
    EXPECT_EQ(game.screen, ScreenStoryFight);
}

TEST_F(GameTest, StartupWaitAndIntroEndByTheClock) {
    struct Case {
        int screen;
        float seconds; // the intro's time at the update
        int next;
    };
    // The startup wait ends once the intro's time passes 0, and the intro ends between 39.5 and
    // 40.5 seconds with the skip sound and the main theme.
    const Case cases[] = {
        {ScreenStartupWait, -1.f, ScreenStartupWait},
        {ScreenStartupWait, 0.5f, ScreenIntro},
        {ScreenIntro, 39.5f, ScreenIntro},
        {ScreenIntro, 40.5f, ScreenMainMenu},
    };
    const float savedLoadSeconds = loadSeconds;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " at " << c.seconds << "s");
        stopAllSounds();
        game.screen = c.screen;
        // Moving the load time back by the wanted seconds makes the intro's time at the update
        // that many seconds; -1 puts the update a second before the load.
        loadSeconds = game.clock.getElapsedTime().asSeconds() - c.seconds;
        frames(1);
        EXPECT_EQ(game.screen, c.next);
        const bool introEnded = c.next == ScreenMainMenu;
        EXPECT_EQ(isPlaying(BankUi, UiSkipIntro), introEnded);
        EXPECT_EQ(onlyTrackPlaying(TrackMainTheme), introEnded);
    }
    // loadSeconds is a global, so it is put back for later tests.
    loadSeconds = savedLoadSeconds;
}

TEST_F(GameTest, EveryKeyReleaseBringsTheStoryFlashEndOneFrameNearer) {
    enterMainMenu();
    chooseMenuEntry(MenuStory);
    press(sf::Keyboard::Return);
    // A key that does nothing, and a move of the locked cursor.
    for (const sf::Keyboard::Key key : {sf::Keyboard::Q, sf::Keyboard::D, sf::Keyboard::Space})
        press(key);
    frames(flashFrames - 4);
    EXPECT_EQ(game.screen, ScreenStorySelect);
    EXPECT_EQ(game.storySelect.p1Column, 0);
    frames(1);
    EXPECT_EQ(game.screen, ScreenStoryLadder);
}

TEST_F(GameTest, FightStartDrawsTheStageWithRand) {
    for (const unsigned int seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // The stage is rand() % 5, so reseeding with the same seed right before the completing
        // pick makes its first draw the expected stage.
        std::srand(seed);
        const int expected = std::rand() % 5;
        enterMainMenu();
        chooseMenuEntry(MenuDuel);
        press(sf::Keyboard::Space);
        std::srand(seed);
        press(sf::Keyboard::Return);
        EXPECT_EQ(game.stageIndex, expected);
        EXPECT_EQ(game.fight.stageIndex, expected);
    }
}
