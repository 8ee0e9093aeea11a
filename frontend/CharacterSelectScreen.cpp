/*
 * Runs the fighter-select grid as a flat vector of textured rectangles whose positions carry
 * meaning. Index 0 is the background, 1 to 7 are the portraits of characters 0 to 6, 8 is player
 * 1's cursor and 9, only on a two-player screen, player 2's. The caller feeds keys to
 * handleMoveKey, calls animate once per frame to place and blink cursors and step any flash, and
 * calls pick to lock a player. isComplete turns true once each active player's flash has run all
 * its steps, and reset rebuilds the shapes and clears the selection state.
 */
#include "frontend/CharacterSelectScreen.hpp"

#include "fight/CharacterTable.hpp"
#include "graphics/Drawing.hpp"
#include "sound/SoundBanks.hpp"

// Indexed [row][column]; seven cells are open, (0,0), (1,0), (3,0), (4,0) in row 0 and (1,1),
// (2,1), (3,1) in row 1, matching the seven entries of portraitCells. Opening a cell without a
// portrait there would make portraitAt report character 0.
const int gridAvailability[gridRows][gridColumns] = {{1, 1, 0, 1, 1}, {0, 1, 1, 1, 0}};

namespace {

const int portraitCount = 7;

// The cell (column, row) of each portrait, by character id.
const sf::Vector2i portraitCells[portraitCount] = {{0, 0}, {1, 0}, {1, 1}, {2, 1},
                                                   {3, 1}, {3, 0}, {4, 0}};

// Shape indices, not character ids: buildGrid pushes the background and then seven portraits
// before the cursors, giving 8 and 9, so changing that push order breaks placeCursor and
// blinkCursor.
const int p1CursorShape = portraitCount + 1;
const int p2CursorShape = portraitCount + 2;

const sf::Vector2f cellSize(151.f, 227.f);
const int cursorTop = 571;
const int p1CursorLeft = 904;
const int p1CursorBlinkLeft = 976;
const int p2CursorLeft = 1051;
const int p2CursorBlinkLeft = 1123;
const int blinkPeriod = 10;
// After a pick, a flash step fires on every fifth animate call, so the nine steps finish after 45
// calls and only then does isComplete count that player as done.
const int flashPeriod = 5;

const sf::IntRect backgroundCell(486, 393, 400, 254);

const sf::Color greyedOut(60, 70, 75, 255);
const sf::Color flashHidden(0, 0, 0, 0);
const sf::Color flashLocked(0, 0, 255, 255);

// Characters 1, 2 and 5 sit at (1,0), (1,1) and (3,0); they are drawn greyed out and pick refuses
// them, though a cursor may still stand on them.
bool isGreyPortrait(int character) {
    return character == 1 || character == 2 || character == 5;
}

// Character k's sheet rectangle starts at x = 904 + 64k, so character 6 starts at 1288; the 59 by
// 74 sheet cell is stretched over the 151 by 227 screen cell.
sf::IntRect portraitCell(int character) {
    return {904 + 64 * character, 409, 59, 74};
}

sf::IntRect cursorCell(int left) {
    return {left, cursorTop, 67, 82};
}

int portraitShape(int character) {
    return character + 1;
}

// Every open cell holds a portrait.
int portraitAt(int column, int row) {
    // Linear search over the seven cells; a cell with no portrait falls through to 0, the same id
    // as the portrait at (0,0).
    for (int character = 0; character < portraitCount; ++character)
        if (portraitCells[character] == sf::Vector2i(column, row))
            return character;
    return 0;
}

sf::Vector2f cellPosition(int column, int row) {
    return sf::Vector2f(static_cast<float>(87.0 + 171.52428810720269 * column),
                        static_cast<float>(136.0 + 247.94188861985472 * row));
}

// Bounds are checked before indexing, so the short circuit keeps targets such as (-1, 0) or (5, 0)
// from reading outside gridAvailability.
bool isOpenCell(int column, int row) {
    return column >= 0 && column < gridColumns && row >= 0 && row < gridRows &&
           gridAvailability[row][column] == 1;
}

// An SFML shape keeps only a pointer to its texture, so the sheet must outlive every shape built
// here.
sf::RectangleShape makeShape(const sf::Texture* sheet, sf::Vector2f size, const sf::IntRect& rect,
                             sf::Color fill, sf::Vector2f position) {
    sf::RectangleShape shape(size);
    shape.setTexture(sheet);
    shape.setTextureRect(rect);
    shape.setFillColor(fill);
    shape.setPosition(position);
    return shape;
}

// Row 0 jumps the empty cell between the grey portraits at (1, 0) and (3, 0).
sf::Vector2i moveTarget(sf::Vector2i cell, CharacterSelectScreen::Direction direction) {
    // Up and Down never check bounds; moveCursor rejects closed or outside targets, so Down from
    // (0,0) reaches the closed (0,1) and the cursor stays put.
    switch (direction) {
    case CharacterSelectScreen::Up:
        return {cell.x, cell.y - 1};
    case CharacterSelectScreen::Down:
        return {cell.x, cell.y + 1};
    case CharacterSelectScreen::Right:
        return cell == sf::Vector2i(1, 0) ? sf::Vector2i(3, 0) : sf::Vector2i(cell.x + 1, cell.y);
    case CharacterSelectScreen::Left:
        return cell == sf::Vector2i(3, 0) ? sf::Vector2i(1, 0) : sf::Vector2i(cell.x - 1, cell.y);
    }
    return cell;
}

struct MoveKey {
    sf::Keyboard::Key key;
    bool player1;
    CharacterSelectScreen::Direction direction;
};

const MoveKey moveKeys[] = {
    {sf::Keyboard::W, true, CharacterSelectScreen::Up},
    {sf::Keyboard::S, true, CharacterSelectScreen::Down},
    {sf::Keyboard::D, true, CharacterSelectScreen::Right},
    {sf::Keyboard::A, true, CharacterSelectScreen::Left},
    {sf::Keyboard::Up, false, CharacterSelectScreen::Up},
    {sf::Keyboard::Down, false, CharacterSelectScreen::Down},
    {sf::Keyboard::Right, false, CharacterSelectScreen::Right},
    {sf::Keyboard::Left, false, CharacterSelectScreen::Left},
};

struct NameLine {
    int character;
    AnnouncerLine line;
};

const NameLine nameLines[] = {{CharDorsanPell, LineDorsanPell},
                              {CharTavoRenn, LineTavoRenn},
                              {CharVantrix, LineVantrix},
                              {CharMirelVasque, LineMirelVasque}};

} // namespace

CharacterSelectScreen::CharacterSelectScreen(const sf::Texture* sheet, bool twoPlayer)
    : twoPlayer(twoPlayer), sheet(sheet) {
    buildGrid();
}

std::vector<sf::IntRect> CharacterSelectScreen::menuSheetCells() {
    std::vector<sf::IntRect> cells = {backgroundCell};
    for (int character = 0; character < portraitCount; ++character)
        cells.push_back(portraitCell(character));
    for (const int left : {p1CursorLeft, p1CursorBlinkLeft, p2CursorLeft, p2CursorBlinkLeft})
        cells.push_back(cursorCell(left));
    return cells;
}

// Clears before rebuilding because buildGrid appends; without the clear the old shapes would keep
// indices 0 to 9 and the new ones would be drawn on top. Rebuilding also restores portrait colours
// changed by a flash.
void CharacterSelectScreen::reset() {
    shapes.clear();
    buildGrid();
    p1Picked = p2Picked = false;
    p1Column = p1Row = p2Column = p2Row = 0;
    blinkCounter = 0;
    p1FlashDelay = p2FlashDelay = 0;
    p1FlashStep = p2FlashStep = 0;
}

void CharacterSelectScreen::buildGrid() {
    shapes.push_back(makeShape(sheet, sf::Vector2f(1024.f, 768.f), backgroundCell, sf::Color::White,
                               sf::Vector2f(0.f, 0.f)));
    for (int character = 0; character < portraitCount; ++character) {
        const sf::Vector2i cell = portraitCells[character];
        shapes.push_back(makeShape(sheet, cellSize, portraitCell(character),
                                   isGreyPortrait(character) ? greyedOut : sf::Color::White,
                                   cellPosition(cell.x, cell.y)));
    }
    const sf::Vector2f firstCell = cellPosition(0, 0);
    shapes.push_back(
        makeShape(sheet, cellSize, cursorCell(p1CursorLeft), sf::Color::White, firstCell));
    if (twoPlayer)
        shapes.push_back(
            makeShape(sheet, cellSize, cursorCell(p2CursorLeft), sf::Color::White, firstCell));
}

void CharacterSelectScreen::animate() {
    placeCursor(p1CursorShape, p1Column, p1Row);
    if (twoPlayer)
        placeCursor(p2CursorShape, p2Column, p2Row);
    ++blinkCounter;
    if (p1Picked)
        ++p1FlashDelay;
    if (p2Picked)
        ++p2FlashDelay;
    if (blinkCounter == blinkPeriod) {
        blinkCounter = 0;
        blinkOn = !blinkOn;
        blinkCursor(p1CursorShape, p1CursorBlinkLeft, p1CursorLeft);
        if (twoPlayer)
            blinkCursor(p2CursorShape, p2CursorBlinkLeft, p2CursorLeft);
    }
    flash(p1Picked, p1FlashDelay, p1FlashStep, p1Column, p1Row);
    flash(p2Picked, p2FlashDelay, p2FlashStep, p2Column, p2Row);
}

void CharacterSelectScreen::placeCursor(int shapeIndex, int column, int row) {
    shapes[shapeIndex].setPosition(cellPosition(column, row));
}

void CharacterSelectScreen::blinkCursor(int shapeIndex, int litLeft, int darkLeft) {
    sf::IntRect rect = shapes[shapeIndex].getTextureRect();
    rect.left = blinkOn ? litLeft : darkLeft;
    shapes[shapeIndex].setTextureRect(rect);
}

// White, hidden every other step, and blue at the last step.
void CharacterSelectScreen::flash(bool picked, int& delay, int& step, int column, int row) {
    // Steps 0 to 7 alternate white and hidden, step 8 turns the portrait blue, and step 9 equals
    // flashStepCount, which stops further flashing; delay must hit exactly 5 and is reset each
    // time a step fires.
    if (!picked || step >= flashStepCount || delay != flashPeriod)
        return;
    delay = 0;
    sf::RectangleShape& portrait = shapes[portraitShape(portraitAt(column, row))];
    if (step == flashStepCount - 1)
        portrait.setFillColor(flashLocked);
    else if (step % 2 == 0)
        portrait.setFillColor(sf::Color::White);
    else
        portrait.setFillColor(flashHidden);
    ++step;
}

// Picking again after a pick returns the same character and leaves the running flash untouched,
// since only the flag is set.
std::optional<int> CharacterSelectScreen::pick(bool player1) {
    const int character = player1 ? portraitAt(p1Column, p1Row) : portraitAt(p2Column, p2Row);
    if (isGreyPortrait(character))
        return std::nullopt;
    (player1 ? p1Picked : p2Picked) = true;
    return character;
}

void CharacterSelectScreen::draw(sf::RenderTarget& window) const {
    for (const sf::RectangleShape& shape : shapes)
        drawOnScreen(window, shape);
}

void CharacterSelectScreen::moveCursor(bool player1, Direction direction) {
    if (player1 ? p1Picked : p2Picked)
        return;
    int& column = player1 ? p1Column : p2Column;
    int& row = player1 ? p1Row : p2Row;
    const sf::Vector2i target = moveTarget(sf::Vector2i(column, row), direction);
    if (!isOpenCell(target.x, target.y))
        return;
    column = target.x;
    row = target.y;
    playSound(BankUi, UiMoveSelector);
}

void CharacterSelectScreen::handleMoveKey(sf::Keyboard::Key key) {
    for (const MoveKey& move : moveKeys)
        if (move.key == key && (move.player1 || twoPlayer))
            moveCursor(move.player1, move.direction);
}

bool CharacterSelectScreen::isComplete() const {
    const bool p1Done = p1FlashStep == flashStepCount;
    return twoPlayer ? p1Done && p2FlashStep == flashStepCount : p1Done;
}

// Only the four characters in nameLines have a line; any other id plays nothing.
void playNameLine(int character) {
    for (const NameLine& nameLine : nameLines)
        if (nameLine.character == character)
            playSound(BankAnnouncer, nameLine.line);
}
