#pragma once

#include "tools/sound/Dsp.hpp"

#include <string>

// How a spoken line is given its weight after the speech synthesiser.
struct VoiceStyle {
    const char* voice; // an espeak-ng voice, with its variant
    int pitch;         // espeak-ng's 0 to 99
    int wordsPerMinute;
    float slowDown; // resampling ratio: above 1 lowers pitch and tempo together
    float drive;    // distortion
    float roomSize; // 0 to 1
    float roomMix;
};

// Speaks the text with espeak-ng into a WAV in tempDir and returns it processed.
// Throws std::runtime_error when espeak-ng cannot be run or its file read.
Wave speak(const std::string& text, const VoiceStyle& style, const std::string& tempDir);
