#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

// Cells of the menu sheet that the HUD switches between.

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

inline sf::IntRect winnerBannerRect(int characterId) {
    return {3715, 52 * characterId + 16, 327, 50};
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
