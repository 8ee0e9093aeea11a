/*
 * Runs the options menu: handleKey moves the row with W and S or changes the row's value with A
 * and D, then refresh brings colours, volume bars and value names up to date, and draw lays them
 * out. Music and effects levels move the volumes held in soundBanks; the other rows step plain
 * values within their ranges, and the game speed also sets the window's frame limit on every draw.
 */
#include "frontend/OptionsScreen.hpp"

#include "frontend/MenuStyle.hpp"
#include "graphics/Drawing.hpp"
#include "graphics/SharedTextures.hpp"
#include "sound/Settings.hpp"
#include "sound/SoundBanks.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const char* const rowCaptions[OptionsRowCount] = {"MUSIC",    "EFFECTS",    "DIFFICULTY",
                                                  "CONTROLS", "GAME SPEED", "GAMEMODE"};
const std::vector<const char*> difficultyNames = {"EASY", "NORMAL", "HARD"};
const std::vector<const char*> gameSpeedNames = {"SLOW", "NORMAL", "FAST", "GRIMMOR"};
const std::vector<const char*> gameModeNames = {"NONE", "NO BLOCK", "NO HIT"};
// One frame rate per game speed, read through frameLimit.
const int gameSpeedFrameLimits[] = {45, 60, 100, 144};

const int lowestLevel = -1;
const int highestLevel = 4;
const float volumeStep = 20.f;

const float valueX = 640.f;
const float barSpacing = 35.f;
// The effects bars stand level with the EFFECTS shadow, 10 below its label.
const float effectsBarDrop = 10.f;

// Moves value by step within [low, high]; true when it changed.
bool stepWithin(int& value, int step, int low, int high) {
    // E.g. value 4 with step +1 within [-1, 4] stays 4 and returns false.
    const int moved = std::max(low, std::min(high, value + step));
    const bool changed = moved != value;
    value = moved;
    return changed;
}

// A level and its volume move together, 20 per level.
bool stepVolume(int& level, float& volume, int step) {
    if (!stepWithin(level, step, lowestLevel, highestLevel))
        return false;
    // Only a moved level moves the volume, so a step at the limit leaves it as it is; from level
    // 2, +1 adds 20.
    volume += volumeStep * static_cast<float>(step);
    return true;
}

void playConfirmation() {
    playSound(BankUi, UiMoveOptions);
}

void applyGameMode(int gameMode) {
    // At most one flag is set; GameModeNone clears both.
    noBlockMode = gameMode == GameModeNoBlock;
    noHitMode = gameMode == GameModeNoHit;
}

// Values outside the table show its first name.
const char* nameOf(const std::vector<const char*>& names, int value) {
    // E.g. game speed 3 shows GRIMMOR, and difficulty -1 shows EASY.
    return value >= 0 && value < static_cast<int>(names.size()) ? names[value] : names[0];
}

void lightBars(std::array<sf::RectangleShape, OptionsScreen::barCount>& bars, int level) {
    for (int i = 0; i < OptionsScreen::barCount; ++i)
        bars[i].setFillColor(i <= level ? highlightColour : sf::Color::White);
}

void drawBars(sf::RenderWindow& window,
              std::array<sf::RectangleShape, OptionsScreen::barCount>& bars, float y) {
    for (int i = 0; i < OptionsScreen::barCount; ++i) {
        // Bar i stands at x = 640 + 35 i, e.g. bar 2 at 710.
        bars[i].setPosition(valueX + barSpacing * static_cast<float>(i), y);
        drawOnScreen(window, bars[i]);
    }
}

void drawValue(sf::RenderWindow& window, sf::Text& text, int row) {
    text.setPosition(valueX, menuRowY(row));
    drawOnScreen(window, text);
}

} // namespace

int frameLimit(int gameSpeed) {
    // Out-of-range speeds are clamped: -1 gives 45 and 9 gives 144.
    const int fastest = static_cast<int>(std::size(gameSpeedFrameLimits)) - 1;
    return gameSpeedFrameLimits[std::max(0, std::min(fastest, gameSpeed))];
}

OptionsScreen::OptionsScreen(const sf::Texture* sharedTextures, const sf::Font& gameFont)
    : font(gameFont) {
    for (int i = 0; i < OptionsRowCount; ++i) {
        labels[i] = makeCaption(font, rowCaptions[i], 70);
        shadows[i] = makeShadow(labels[i]);
    }
    // The value texts start empty; refresh fills them, and the Game calls it on entering this
    // screen.
    difficultyText = makeCaption(font, "", 70);
    gameSpeedText = makeCaption(font, "", 70);
    gameModeText = makeCaption(font, "", 70);
    setUpMenuBackground(background, sharedTextures[TextureMenus], menuBackgroundRect);
    setUpMenuCursor(cursor, cursorTexture, 70.f);
    for (int i = 0; i < barCount; ++i) {
        musicBars[i].setSize(sf::Vector2f(15.f, 70.f));
        effectsBars[i].setSize(sf::Vector2f(15.f, 70.f));
    }
}

void OptionsScreen::handleKey(sf::Keyboard::Key key) {
    if (key == sf::Keyboard::W) {
        // Adding the row count keeps the sum non-negative, so W on the first row wraps to the
        // last.
        selectedRow = (selectedRow + OptionsRowCount - 1) % OptionsRowCount;
        playConfirmation();
    } else if (key == sf::Keyboard::S) {
        selectedRow = (selectedRow + 1) % OptionsRowCount;
        playConfirmation();
    } else if (key == sf::Keyboard::D) {
        changeValue(+1);
    } else if (key == sf::Keyboard::A) {
        changeValue(-1);
    }
    // Every key, even one that changed nothing, ends with a refresh.
    refresh();
}

void OptionsScreen::changeValue(int step) {
    switch (selectedRow) {
    case OptionMusic:
        if (stepVolume(musicLevel, soundBanks.musicVolume, step)) {
            // The new music volume is applied before the confirmation sound plays.
            applyMusicVolume();
            playConfirmation();
        }
        break;
    case OptionEffects:
        // Heard at the new volume, so the player hears what was chosen.
        if (stepVolume(effectsLevel, soundBanks.effectsVolume, step))
            playConfirmation();
        break;
    case OptionDifficulty:
        stepWithin(difficulty, step, DifficultyEasy, DifficultyHard);
        // The sound plays even when the value is already at its limit.
        playConfirmation();
        break;
    case OptionGameSpeed:
        stepWithin(gameSpeed, step, GameSpeedSlow, GameSpeedFastest);
        playConfirmation();
        break;
    case OptionGameMode:
        stepWithin(gameMode, step, GameModeNone, GameModeNoHit);
        // The mode's flags follow every step, including one at the limit.
        applyGameMode(gameMode);
        playConfirmation();
        break;
    // The controls row has no value here; A and D do nothing on it.
    default:
        break;
    }
}

void OptionsScreen::refresh() {
    for (int i = 0; i < OptionsRowCount; ++i)
        labels[i].setFillColor(i == selectedRow ? highlightColour : sf::Color::White);
    lightBars(musicBars, musicLevel);
    lightBars(effectsBars, effectsLevel);
    difficultyText.setString(nameOf(difficultyNames, difficulty));
    gameSpeedText.setString(nameOf(gameSpeedNames, gameSpeed));
    gameModeText.setString(nameOf(gameModeNames, gameMode));
}

void OptionsScreen::draw(sf::RenderWindow& window) {
    // Set on every draw, so a new speed takes effect while this screen is still shown.
    window.setFramerateLimit(static_cast<unsigned int>(frameLimit(gameSpeed)));
    drawMenuBackground(window, background);
    for (int i = 0; i < OptionsRowCount; ++i)
        drawMenuRow(window, shadows[i], labels[i], i);
    drawMenuCursor(window, cursor, selectedRow);
    drawBars(window, musicBars, menuRowY(OptionMusic));
    drawBars(window, effectsBars, menuRowY(OptionEffects) + effectsBarDrop);
    drawValue(window, difficultyText, OptionDifficulty);
    drawValue(window, gameSpeedText, OptionGameSpeed);
    drawValue(window, gameModeText, OptionGameMode);
}
