#pragma once

#include <vector>

enum SoundBankId {
    BankMusicCues = 0,
    BankMusic = 1,
    BankAnnouncer = 2,
    BankUi = 3,
    BankArena = 4,
    BankVantrix = 5,
    BankTavoRenn = 6,
    BankMirel = 7,
    BankHits = 8,
    BankMale = 9,
    BankCount = 10
};

// The file each slot loads, relative to the working directory. The asset
// generator links this table too, so it writes exactly the files the game loads.
const std::vector<const char*>& soundSlotPaths(SoundBankId bank);
