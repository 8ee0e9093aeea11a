#pragma once

#include "fight/FightManager.hpp"
#include "frontend/CharacterSelectScreen.hpp"
#include "frontend/ControlsScreen.hpp"
#include "frontend/DefeatScreen.hpp"
#include "frontend/EndingScreen.hpp"
#include "frontend/IntroScreen.hpp"
#include "frontend/MainMenuScreen.hpp"
#include "frontend/OptionsScreen.hpp"
#include "frontend/StoryLadderScreen.hpp"

#include <SFML/Graphics.hpp>

// The screen the next update advances and draws; any other value ends the program.
enum ScreenState {
    ScreenStartupWait = -1,
    ScreenIntro = 0,
    ScreenMainMenu = 1,
    ScreenStorySelect = 2,
    ScreenDuelSelect = 3,
    ScreenOptions = 4,
    ScreenStoryLadder = 5,
    ScreenStoryFight = 6,
    ScreenDuelFight = 7,
    ScreenEnding = 8,
    ScreenDefeat = 9,
    ScreenControls = 10
};

// The application object: owns every screen and the fight, and is the one
// place where the program moves from screen to screen.
class Game {
  public:
    Game(const sf::Texture* sharedTextures, sf::Font font, sf::Clock startClock);

    void handleKeyRelease(sf::Event event);
    // Advances and draws the current screen, then makes the transition that is due.
    void update(sf::RenderWindow& window);

    int screen;
    int p1Character = 0;
    int p2Character = 0;
    // The stage drawn at the last fight start.
    int stageIndex = 0;
    MainMenuScreen mainMenu;
    IntroScreen intro;
    OptionsScreen options;
    sf::Clock clock;
    CharacterSelectScreen storySelect;
    CharacterSelectScreen duelSelect;
    StoryLadderScreen ladder;
    FightManager fight;
    DefeatScreen defeat;
    EndingScreen ending;
    ControlsScreen controls;

  private:
    float introSeconds() const;
    void endIntro();
    void enterMainMenu();
    void startFight(bool twoPlayer);

    void handleMainMenuKey(sf::Keyboard::Key key);
    void enterMenuEntry(int entry);
    void handleStorySelectKey(sf::Keyboard::Key key);
    void handleDuelSelectKey(sf::Keyboard::Key key);
    // The player's pick; true when it gave a fighter.
    bool pickFighter(CharacterSelectScreen& selection, bool player1, int& character);
    void handleOptionsKey(sf::Keyboard::Key key);
    void handleFightKey(sf::Keyboard::Key key);

    void updateStartupWait();
    void updateSelection(sf::RenderWindow& window, CharacterSelectScreen& selection);
    void updateStoryLadder(sf::RenderWindow& window);
    void updateFight(sf::RenderWindow& window);
    void applyStoryResult();
};
