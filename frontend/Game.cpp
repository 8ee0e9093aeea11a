/*
 * Runs the front end as a state machine over the screen value: handleKeyRelease routes each
 * released key to the current screen's handler, and update advances and draws that screen each
 * frame and makes any change of screen that is due. Story play goes select, ladder, fight, then
 * defeat, the ladder again or the ending; duel play goes select, fight, main menu. Changes of
 * screen also start the matching music, stopping the old music and cue sounds first.
 */
#include "frontend/Game.hpp"

#include "fight/stages/StageId.hpp"
#include "graphics/SharedTextures.hpp"
#include "sound/SoundBanks.hpp"

#include <cstdlib>

namespace {

const int storyWinsToEnd = 4;
const int ladderFrames = 280;

// Stopping both first keeps an old track or cue from sounding over the new one.
void startMusic(int track, bool loop = true) {
    stopMusic();
    stopCueSounds();
    playMusic(track, loop);
}

void startMenuMusic() {
    startMusic(TrackMainTheme);
}

void startLadderMusic() {
    // The ladder's music plays once instead of looping.
    startMusic(TrackHistoryTheme, false);
}

bool isBackKey(sf::Keyboard::Key key) {
    return key == sf::Keyboard::Escape || key == sf::Keyboard::BackSpace;
}

} // namespace

Game::Game(const sf::Texture* sharedTextures, sf::Font font, sf::Clock startClock)
    : mainMenu(sharedTextures, font),
      intro(&sharedTextures[TextureMenus], &sharedTextures[TextureBios]),
      options(sharedTextures, font), clock(startClock),
      storySelect(&sharedTextures[TextureMenus], false),
      duelSelect(&sharedTextures[TextureMenus], true), ladder(&sharedTextures[TextureMenus]),
      fight(&sharedTextures[TextureMenus], &sharedTextures[TextureIcon], startClock),
      defeat(&sharedTextures[TextureMenus]), ending(&sharedTextures[TextureEndings]),
      controls(sharedTextures, font) {
    // The program starts in the wait state until intro time turns positive.
    screen = ScreenStartupWait;
}

void Game::handleKeyRelease(sf::Event event) {
    const sf::Keyboard::Key key = event.key.code;
    switch (screen) {
    // Any released key skips the intro.
    case ScreenIntro:
        endIntro();
        break;
    case ScreenMainMenu:
        handleMainMenuKey(key);
        break;
    case ScreenStorySelect:
        handleStorySelectKey(key);
        break;
    case ScreenDuelSelect:
        handleDuelSelectKey(key);
        break;
    case ScreenOptions:
        handleOptionsKey(key);
        break;
    case ScreenStoryLadder:
        // Only Escape leaves the ladder; BackSpace does nothing here.
        if (key == sf::Keyboard::Escape)
            enterMainMenu();
        break;
    case ScreenStoryFight:
    case ScreenDuelFight:
        handleFightKey(key);
        break;
    case ScreenControls:
        if (controls.handleKey(key))
            screen = ScreenOptions;
        break;
    default:
        break;
    }
}

void Game::update(sf::RenderWindow& window) {
    switch (screen) {
    case ScreenStartupWait:
        updateStartupWait();
        break;
    case ScreenIntro:
        if (intro.update(window, introSeconds()))
            endIntro();
        break;
    case ScreenMainMenu:
        mainMenu.draw(window);
        break;
    case ScreenStorySelect:
        updateSelection(window, storySelect);
        break;
    case ScreenDuelSelect:
        updateSelection(window, duelSelect);
        break;
    case ScreenOptions:
        options.draw(window);
        break;
    case ScreenStoryLadder:
        updateStoryLadder(window);
        break;
    case ScreenStoryFight:
    case ScreenDuelFight:
        updateFight(window);
        break;
    case ScreenEnding:
        if (ending.update(window))
            enterMainMenu();
        break;
    case ScreenDefeat:
        if (defeat.update(window))
            enterMainMenu();
        break;
    case ScreenControls:
        controls.draw(window);
        break;
    default:
        std::exit(0);
    }
}

float Game::introSeconds() const {
    return clock.getElapsedTime().asSeconds() - loadSeconds;
}

void Game::endIntro() {
    screen = ScreenMainMenu;
    playSound(BankUi, UiSkipIntro);
    // Also cuts an intro cue that is still sounding.
    startMenuMusic();
    mainMenu.refreshHighlight();
}

void Game::enterMainMenu() {
    startMenuMusic();
    screen = ScreenMainMenu;
}

void Game::startFight(bool twoPlayer) {
    // A random stage out of StageCount for each fight.
    stageIndex = std::rand() % StageCount;
    fight.startFight(p1Character, p2Character, stageIndex, twoPlayer);
    // The fight keeps its frame counters and shake from the last match.
    fight.roundFrames = 0;
    fight.blinkFrames = 0;
    fight.fightBannerTicks = 0;
    fight.p1LowHealthFrames = 0;
    fight.p2LowHealthFrames = 0;
    fight.roundOverFrames = 0;
    fight.finishBannerTicks = 0;
    // A shake the last fight left running must not keep the view off centre.
    fight.stopShake();
    fight.paused = false;
    fight.buildHud();
}

void Game::handleMainMenuKey(sf::Keyboard::Key key) {
    if (key == sf::Keyboard::Return)
        enterMenuEntry(mainMenu.selected);
    mainMenu.handleKey(key);
}

void Game::enterMenuEntry(int entry) {
    // Each entry's screen is its value plus 2.
    screen = entry + ScreenStorySelect;
    switch (entry) {
    case MenuStory:
    case MenuDuel:
        // Both picks are cleared so a new selection does not start with the last run's fighters.
        p1Character = p2Character = 0;
        (entry == MenuStory ? storySelect : duelSelect).reset();
        startMusic(TrackSelectorTheme);
        break;
    case MenuOptions:
        options.refresh();
        break;
    default:
        // MenuExit, like any other entry not listed, ends the program.
        std::exit(0);
    }
}

void Game::handleStorySelectKey(sf::Keyboard::Key key) {
    if (isBackKey(key)) {
        enterMainMenu();
    } else if (key == sf::Keyboard::Return) {
        // p1Picked keeps a second Return from picking again once a fighter is chosen.
        if (!storySelect.p1Picked && pickFighter(storySelect, true, p1Character)) {
            // The stage's music sounds under the flash; the ladder's end starts the fight again.
            startFight(false);
            ladder.beginRun(p1Character);
        }
    } else {
        storySelect.handleMoveKey(key);
    }
    storySelect.animate();
}

void Game::handleDuelSelectKey(sf::Keyboard::Key key) {
    if (isBackKey(key)) {
        enterMainMenu();
    } else if (key == sf::Keyboard::Space || key == sf::Keyboard::Return) {
        // Space picks for player 1 and Return for player 2; a key picks only while its player has
        // no fighter yet.
        const bool player1 = key == sf::Keyboard::Space;
        const bool picked = player1 ? duelSelect.p1Picked : duelSelect.p2Picked;
        // The fight starts on the pick that completes the pair.
        if (!picked && pickFighter(duelSelect, player1, player1 ? p1Character : p2Character) &&
            duelSelect.p1Picked && duelSelect.p2Picked)
            startFight(true);
    } else {
        duelSelect.handleMoveKey(key);
    }
    duelSelect.animate();
}

bool Game::pickFighter(CharacterSelectScreen& selection, bool player1, int& character) {
    const std::optional<int> picked = selection.pick(player1);
    // An empty result means no fighter was given; the character and the name line are left alone.
    if (!picked)
        return false;
    character = *picked;
    playNameLine(character);
    return true;
}

void Game::handleOptionsKey(sf::Keyboard::Key key) {
    // Return on the controls row opens the controls screen with its colours and key names brought
    // up to date.
    if (key == sf::Keyboard::Return && options.selectedRow == OptionControls) {
        screen = ScreenControls;
        controls.refresh();
    } else if (isBackKey(key)) {
        // The menu's music goes on.
        playSound(BankUi, UiSkipIntro);
        screen = ScreenMainMenu;
    }
    // Runs for every key, after any change of screen, so the options screen still moves its
    // highlight or value.
    options.handleKey(key);
}

void Game::handleFightKey(sf::Keyboard::Key key) {
    // Any key but Escape resumes a paused fight.
    if (key != sf::Keyboard::Escape) {
        fight.paused = false;
        return;
    }
    playSound(BankUi, UiMoveMain);
    // Escape pauses a running fight; a second Escape while paused leaves for the main menu.
    if (fight.paused) {
        // A shake cut short here would leave the menus drawn off centre.
        fight.stopShake();
        enterMainMenu();
    } else {
        fight.paused = true;
    }
}

void Game::updateStartupWait() {
    // Leaves the wait state once the game clock passes loadSeconds, so the intro runs from time
    // zero.
    if (introSeconds() > 0.f)
        screen = ScreenIntro;
}

void Game::updateSelection(sf::RenderWindow& window, CharacterSelectScreen& selection) {
    selection.animate();
    selection.draw(window);
    if (!selection.isComplete())
        return;
    // Duel selections go straight to the fight; story selections first show the ladder with its
    // one-shot music.
    if (selection.twoPlayer) {
        screen = ScreenDuelFight;
        startFight(true);
    } else {
        screen = ScreenStoryLadder;
        startLadderMusic();
    }
}

void Game::updateStoryLadder(sf::RenderWindow& window) {
    ladder.animate();
    ladder.draw(window);
    // Both must hold: the ladder has run past 280 frames and reports it is done.
    if (ladder.frameCounter > ladderFrames && ladder.done) {
        screen = ScreenStoryFight;
        // Opponents are taken from the end of the list backwards: wins 0 gives opponents[3], wins
        // 3 gives opponents[0]. Here wins is at most 3, since the fourth win leads to the ending.
        p2Character = ladder.opponents[3 - ladder.wins];
        startFight(false);
    }
}

void Game::updateFight(sf::RenderWindow& window) {
    fight.update();
    fight.draw(window);
    if (!fight.fightOver)
        return;
    if (screen == ScreenStoryFight) {
        applyStoryResult();
    } else {
        // A finished duel clears both duel picks before the main menu returns.
        duelSelect.reset();
        enterMainMenu();
    }
}

// Equal lives at the end count as a loss.
void Game::applyStoryResult() {
    if (fight.p1Health <= fight.p2Health) {
        defeat.show();
        startMusic(TrackDefeatTheme);
        screen = ScreenDefeat;
        return;
    }
    // A win moves the ladder on; the fourth ends the story with the player's ending, otherwise the
    // ladder shows again with its counters rewound.
    ladder.recordWin();
    if (ladder.wins == storyWinsToEnd) {
        ending.show(p1Character);
        startMusic(TrackVictoryTheme);
        screen = ScreenEnding;
    } else {
        startLadderMusic();
        ladder.resetCounters();
        screen = ScreenStoryLadder;
    }
}
