#pragma once

// True while the player (1, or any other number for player 2) holds punch,
// kick or the spare attack key (V for player 1, B for player 2).
bool isAttackKeyHeld(int player);
