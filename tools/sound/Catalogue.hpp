#pragma once

#include "sound/SoundSlots.hpp"
#include "tools/sound/Dsp.hpp"

#include <functional>
#include <string>
#include <vector>

// Makes one sound; tempDir is where it may leave scratch files.
using Recipe = std::function<Clip(const std::string& tempDir)>;

struct SlotRecipe {
    SoundBankId bank;
    int slot;
    Recipe make;
};

// One recipe per sound file, under the first slot that loads the file. The
// longest come first, so that the threads finish together.
std::vector<SlotRecipe> soundRecipes();
