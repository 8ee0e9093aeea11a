#pragma once

#include <SFML/Graphics.hpp>
#include <optional>
#include <vector>

const int gridRows = 2;
const int gridColumns = 5;

// 1 where a cell holds a portrait and a cursor may stand on it.
extern const int gridAvailability[gridRows][gridColumns];

// The grid of portraits the players pick their fighters from. One player in
// story mode, two in a duel; a pick locks the cursor and flashes the portrait.
struct CharacterSelectScreen {
    enum Direction { Up, Down, Right, Left };

    // Flash steps of a pick; the last one leaves the portrait blue.
    static const int flashStepCount = 9;

    CharacterSelectScreen(const sf::Texture* sheet, bool twoPlayer);

    // Everything the grid can show from its sheet, whatever the picks and blinks.
    static std::vector<sf::IntRect> menuSheetCells();

    void reset();
    void buildGrid();
    // One step of cursor placement, blink and flashes.
    void animate();
    // The character of the player's cell, which locks that player, or nothing
    // on a grey portrait.
    std::optional<int> pick(bool player1);
    void draw(sf::RenderTarget& window) const;

    // Moves the player's cursor when it has not picked; a move plays its sound.
    void moveCursor(bool player1, Direction direction);
    // W, A, S, D move player 1 and, in a duel, the arrow keys player 2.
    void handleMoveKey(sf::Keyboard::Key key);
    // Every active player's flash has run to its end.
    bool isComplete() const;

    bool p1Picked = false;
    bool p2Picked = false;
    int p1Column = 0;
    int p1Row = 0;
    int p2Column = 0;
    int p2Row = 0;
    int blinkCounter = 0;
    int p1FlashDelay = 0;
    int p2FlashDelay = 0;
    int p1FlashStep = 0;
    int p2FlashStep = 0;
    bool blinkOn = false;
    bool twoPlayer;
    const sf::Texture* sheet;
    std::vector<sf::RectangleShape> shapes;

  private:
    void placeCursor(int shapeIndex, int column, int row);
    void blinkCursor(int shapeIndex, int litLeft, int darkLeft);
    void flash(bool picked, int& delay, int& step, int column, int row);
};

// The announcer's line that names a fighter.
void playNameLine(int character);
