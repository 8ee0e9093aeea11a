#pragma once

#include "tools/art/Canvas.hpp"

// How each fighter looks, shared by every picture that shows them (portraits, endings,
// biographies, character sheets), so a fighter reads the same everywhere.

// Character ids of the game: the four fighters and the three locked portraits.
enum FighterId {
    FighterDorsanPell = 0,
    FighterLockedA = 1,
    FighterLockedB = 2,
    FighterTavoRenn = 3,
    FighterVantrix = 4,
    FighterLockedC = 5,
    FighterMirelVasque = 6,
    FighterIdCount = 7
};

enum class HairStyle {
    Spiky,    // short black spikes under a headband
    Mohawk,   // shaved sides, one tall crest
    Bald,     // shaved head, full beard
    Ponytail, // long hair tied high, fringe over the brow
};

struct Palette {
    Colour outfit;     // tunic, vest or top
    Colour outfitDark; // trousers, folds
    Colour trim;       // belt, headband, bracers
    Colour hair;
};

struct FighterLook {
    const char* name; // as it is written on plates and banners
    bool playable;
    bool female;
    float build;  // shoulder width: 1 is an average fighter
    float height; // 1 is an average fighter
    HairStyle hairStyle;
    Colour skin;
    Colour eyes;
    Palette player1;
    Palette player2; // the second player's colours, so a mirror match stays readable
};

const FighterLook& fighterLook(int fighterId);

inline const Palette& paletteFor(const FighterLook& look, int playerNumber) {
    return playerNumber == 2 ? look.player2 : look.player1;
}
