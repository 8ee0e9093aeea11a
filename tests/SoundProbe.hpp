#pragma once

#include "sound/SoundBanks.hpp"

// What the tests ask of the sound banks.
bool isPlaying(SoundBankId bank, int slot);
void stopAllSounds();
