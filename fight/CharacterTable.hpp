#pragma once

#include "sound/SoundBanks.hpp"

#include <vector>

// Ids of the selection grid; only these four have a fighter.
enum CharacterId { CharDorsanPell = 0, CharTavoRenn = 3, CharVantrix = 4, CharMirelVasque = 6 };

// One sound of a bank; a negative slot means silence.
struct SoundRef {
    SoundBankId bank;
    int slot;
};

void playSoundRef(SoundRef sound);

// What the fight derives from a character id.
struct CharacterInfo {
    int rosterSlot;
    SoundRef firstHurtVoice; // hurt voices 1 to 4 are this slot and the three after it
    int specialKind;         // negative: launches nothing
    SoundRef specialHitSound;
    SoundRef winLine;
    SoundRef finishLine; // announced when this character loses the match
};

// The ids that have a fighter, the only ones a fight can be between.
std::vector<int> fighterIds();

// The row of an id, or the fallback row for ids without a fighter.
const CharacterInfo& characterInfo(int characterId);

void playHurtVoice1(int characterId);
void playHurtVoice2(int characterId);
void playHurtVoice3(int characterId);
void playHurtVoice4(int characterId);
