#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <vector>

// Cells of the menu sheet that the HUD switches between.

// Every rectangle the HUD can ever show from the menu sheet.
std::vector<sf::IntRect> hudSheetCells();

// Frames of the round banner, then of the fight banner, at a round's start.
constexpr int roundBannerFrames = 60;
constexpr int fightBannerFrames = 60;
// The fight and finish banners step on one cell every so many frames.
constexpr int bannerStepFrames = 7;
// The fight banner's step count is not reset between rounds, so a round may take one
// step more than its frames alone give.
constexpr int fightBannerLastCell = (fightBannerFrames + bannerStepFrames - 1) / bannerStepFrames;
constexpr int finishBannerCellCount = 18;
// The finish banner for a loser called "her" stands in this column.
constexpr int finishBannerHerLeft = 3317;
// The winner's banner blinks into this column and back.
constexpr int winnerBannerBlinkLeft = 4046;

// The digits 0 to 9 stand side by side.
inline sf::IntRect timerDigitRect(int digit) {
    return {5573 + 16 * digit, 49, 14, 17};
}

inline sf::IntRect lowHealthRect(bool blinkOn) {
    return {blinkOn ? 5502 : 5435, 82, 46, 13};
}

// One row per character id.
inline int namePlateTop(int characterId) {
    return 15 * characterId + 99;
}

const int winnerBannerLeft = 3715;

inline sf::IntRect winnerBannerRect(int characterId) {
    return {winnerBannerLeft, 52 * characterId + 16, 327, 50};
}

inline sf::IntRect fightBannerRect(int cell) {
    return {2646, 72 * cell + 16, 327, 68};
}

inline int finishBannerTop(int cell) {
    return 72 * cell + 16;
}

// One row per round.
inline int roundBannerTop(int roundIndex) {
    return 84 * roundIndex + 54;
}

// Moves a piece to another row or column of the sheet, keeping the cell's size.
inline void setCellTop(sf::RectangleShape& piece, int top) {
    sf::IntRect cell = piece.getTextureRect();
    cell.top = top;
    piece.setTextureRect(cell);
}

inline void setCellLeft(sf::RectangleShape& piece, int left) {
    sf::IntRect cell = piece.getTextureRect();
    cell.left = left;
    piece.setTextureRect(cell);
}
