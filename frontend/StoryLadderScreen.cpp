/*
 * Lays out the ladder as shapes in LadderShape order and animates it, one animate call per frame.
 * build reshuffles the four opponents and places the player at the floor of the current wins.
 * Counters drive the rest: title and marker blink every seven frames until the final cells show at
 * frame 200, and after recordWin the player's portrait and marker climb to the next floor.
 */
#include "frontend/StoryLadderScreen.hpp"

#include "fight/CharacterTable.hpp"
#include "frontend/SheetPicture.hpp"
#include "graphics/Drawing.hpp"
#include "sound/SoundBanks.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

const int blinkPeriod = 7;
const int climbPeriod = 3;
const float climbStep = 3.f;
const int historyJumpFrame = 100;
const float historyJumpSeconds = 6.65f;
const int finalCellsFrame = 200;

const sf::IntRect backgroundCell(505, 773, 399, 277);
const int titleTop = 765;
const int markerTop = 787;
// Title and marker cells: two blink phases, then the final cell.
const int phaseCount = 3;
const int titleLefts[phaseCount] = {921, 1049, 1177};
const int markerLefts[phaseCount] = {1143, 1179, 1215};

// The four fighters in the order the shuffle's draws 0 to 3 stand for.
const int fighterByDraw[4] = {CharDorsanPell, CharVantrix, CharMirelVasque, CharTavoRenn};

// Portraits sit in one row 31 texels apart: character 2 starts at 923 + 62 = 985.
sf::IntRect portraitCell(int character) {
    return {923 + 31 * character, 789, 26, 32};
}

// Name plates fill two columns with a row per pair: character 3 is in column 1, row 1, at 993,
// 1024.
sf::IntRect namePlateCell(int character) {
    return {921 + 72 * (character % 2), 1006 + 18 * (character / 2), 70, 16};
}

sf::IntRect titleCell(int phase) {
    return {titleLefts[phase], titleTop, 126, 18};
}

sf::IntRect markerCell(int phase) {
    return {markerLefts[phase], markerTop, 31, 36};
}

// The player's portrait and marker stand on the left of the floor of `wins`.
float playerFloorY(int wins) {
    // Floors are 131 apart like the opponents' portraits: 0 wins gives 530, beside the last
    // portrait at 536; 1 win gives 399, beside the third at 405.
    return 530.f - 131.f * wins;
}

} // namespace

// The player's portrait is of any fighter the selection gives.
std::vector<sf::IntRect> StoryLadderScreen::menuSheetCells() {
    // Lists every cell build, blink and showFinalCells can set: all three phases, and the plate
    // and portrait of each fighter a shuffle can draw.
    std::vector<sf::IntRect> cells = {backgroundCell};
    for (int phase = 0; phase < phaseCount; ++phase) {
        cells.push_back(titleCell(phase));
        cells.push_back(markerCell(phase));
    }
    for (const int opponent : fighterByDraw) {
        cells.push_back(namePlateCell(opponent));
        cells.push_back(portraitCell(opponent));
    }
    for (const int character : fighterIds())
        cells.push_back(portraitCell(character));
    return cells;
}

StoryLadderScreen::StoryLadderScreen(const sf::Texture* sheet) : sheet(sheet) {
    build();
}

void StoryLadderScreen::build() {
    // The push order must match LadderShape's indices.
    shapes.clear();
    shuffleOpponents();
    shapes.push_back(makeSheetPicture(sheet, backgroundCell, fullViewSize));
    shapes.push_back(makeSheetPicture(sheet, titleCell(0), {321.f, 63.f}, {315.f, 17.f}));
    for (int k = 0; k < 4; ++k)
        shapes.push_back(makeSheetPicture(sheet, namePlateCell(opponents[k]), {254.f, 56.f},
                                          {542.f, 155.f + 134.f * k}));
    for (int k = 0; k < 4; ++k)
        shapes.push_back(makeSheetPicture(sheet, portraitCell(opponents[k]), {66.f, 86.f},
                                          {380.f, 143.f + 131.f * k}));
    const sf::Vector2f playerPosition(252.f, playerFloorY(wins));
    shapes.push_back(
        makeSheetPicture(sheet, portraitCell(playerCharacter), {80.f, 100.f}, playerPosition));
    shapes.push_back(makeSheetPicture(sheet, markerCell(0), {80.f, 100.f}, playerPosition));
}

void StoryLadderScreen::shuffleOpponents() {
    // Draws until four distinct values from 0 to 3 are placed, giving a permutation; a repeated
    // draw is dropped and drawn again.
    int draws[4] = {-1, -1, -1, -1};
    for (int placed = 0; placed < 4;) {
        const int r = std::rand() % 4;
        if (std::find(draws, draws + 4, r) == draws + 4)
            draws[placed++] = r;
    }
    for (int k = 0; k < 4; ++k)
        opponents[k] = fighterByDraw[draws[k]];
}

void StoryLadderScreen::beginRun(int character) {
    playerCharacter = character;
    wins = 0;
    frameCounter = 0;
    blinkCounter = 0;
    climbCounter = 0;
    done = false;
    // Rebuilding reshuffles the opponents and puts the player's portrait and marker back at the
    // bottom floor.
    build();
}

void StoryLadderScreen::recordWin() {
    ++wins;
    climbing = true;
}

void StoryLadderScreen::resetCounters() {
    frameCounter = 0;
    blinkCounter = 0;
    climbCounter = 0;
    done = false;
}

void StoryLadderScreen::animate() {
    ++frameCounter;
    ++blinkCounter;
    if (climbing)
        ++climbCounter;
    // Once done, blinking stops; the counter runs past the period until resetCounters zeroes it.
    if (blinkCounter == blinkPeriod && !done)
        blink();
    if (climbCounter == climbPeriod)
        climb();
    if (frameCounter == historyJumpFrame)
        soundBanks.sounds[BankMusic][TrackHistoryTheme].setPlayingOffset(
            sf::seconds(historyJumpSeconds));
    if (frameCounter == finalCellsFrame)
        showFinalCells();
}

void StoryLadderScreen::draw(sf::RenderTarget& window) const {
    for (const sf::RectangleShape& shape : shapes)
        drawOnScreen(window, shape);
}

void StoryLadderScreen::blink() {
    blinkCounter = 0;
    blinkOn = !blinkOn;
    // Title and marker alternate in opposite phases: on, the title shows phase 1 and the marker
    // phase 0; off, the reverse.
    shapes[LadderTitle].setTextureRect(titleCell(blinkOn ? 1 : 0));
    shapes[LadderMarker].setTextureRect(markerCell(blinkOn ? 0 : 1));
}

// One step of 3 units up; the last step may pass the floor by up to 2 units.
void StoryLadderScreen::climb() {
    climbCounter = 0;
    sf::Vector2f position = shapes[LadderPlayerPortrait].getPosition();
    // From 530 toward 399 after the first win: 44 steps reach 398, and the next call, at or above
    // the floor, ends the climb.
    if (position.y > playerFloorY(wins))
        position.y -= climbStep;
    else
        climbing = false;
    shapes[LadderPlayerPortrait].setPosition(position);
    shapes[LadderMarker].setPosition(position);
}

void StoryLadderScreen::showFinalCells() {
    shapes[LadderMarker].setTextureRect(markerCell(2));
    shapes[LadderTitle].setTextureRect(titleCell(2));
    done = true;
}
