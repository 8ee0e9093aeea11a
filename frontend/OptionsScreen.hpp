#pragma once

#include <SFML/Graphics.hpp>
#include <array>

enum OptionsRow {
    OptionMusic = 0,
    OptionEffects = 1,
    OptionDifficulty = 2,
    OptionControls = 3,
    OptionGameSpeed = 4,
    OptionGameMode = 5,
    OptionsRowCount = 6
};

enum GameSpeed { GameSpeedSlow = 0, GameSpeedNormal = 1, GameSpeedFast = 2, GameSpeedFastest = 3 };

enum GameMode { GameModeNone = 0, GameModeNoBlock = 1, GameModeNoHit = 2 };

// Frames per second of a game speed; every timer of the game counts frames.
int frameLimit(int gameSpeed);

// Volumes, difficulty, game speed and game mode. Return and the way back are
// the Game's to handle: they change screen.
struct OptionsScreen {
    static const int barCount = 5;

    OptionsScreen(const sf::Texture* sharedTextures, const sf::Font& gameFont);
    // The texts point at this screen's own font.
    OptionsScreen(const OptionsScreen&) = delete;
    OptionsScreen& operator=(const OptionsScreen&) = delete;

    // W and S move the highlight, D raises and A lowers its value; every key
    // ends with a refresh.
    void handleKey(sf::Keyboard::Key key);
    void refresh();
    // Also sets the window's frame limit by the game speed.
    void draw(sf::RenderWindow& window);

    // A level of -1 is volume 0, 4 is volume 100.
    int musicLevel = 3;
    int effectsLevel = 3;
    int gameSpeed = GameSpeedNormal;
    int gameMode = GameModeNone;
    int selectedRow = OptionMusic;
    sf::Font font;
    std::array<sf::Text, OptionsRowCount> labels;
    std::array<sf::Text, OptionsRowCount> shadows;
    sf::Text difficultyText;
    sf::Text gameSpeedText;
    sf::Text gameModeText;
    sf::RectangleShape background;
    sf::Texture cursorTexture;
    sf::RectangleShape cursor;
    std::array<sf::RectangleShape, barCount> musicBars;
    std::array<sf::RectangleShape, barCount> effectsBars;

  private:
    void changeValue(int step);
};
