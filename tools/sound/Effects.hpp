#pragma once

#include "tools/sound/Dsp.hpp"

#include <array>
#include <cstddef>

// A blow landing: a falling body tone, a slap of filtered noise and, on hard
// surfaces, a ring. Several strikes make a flurry.
struct ImpactStyle {
    float length;             // seconds
    float thumpFrom, thumpTo; // Hz, the body tone's sweep
    float thumpDecay;
    float slapBand; // Hz, centre of the slap's noise
    float slapDecay;
    float slapGain;
    float ringFrequency; // Hz, 0 for none
    float ringDecay;
    int strikes;
    float strikeGap;
    float drive;
    std::size_t seed;
};

// Air cut by a limb: band-passed noise whose band sweeps.
struct WhooshStyle {
    float length;
    float bandFrom, bandTo; // Hz
    float q;
    float peakAt;  // 0 to 1 along the length
    float whistle; // gain of a faint tone riding the band
    std::size_t seed;
};

// A special attack's energy: a frequency-modulated tone gliding, with noise.
struct BlastStyle {
    float length;
    float toneFrom, toneTo; // Hz
    float modulation;       // FM index
    float ratio;            // modulator over carrier frequency
    float noiseGain;
    float noiseBand; // Hz
    std::size_t seed;
};

// A menu sound: up to three short pulse notes in a row (0 Hz ends the run).
struct BlipStyle {
    std::array<float, 3> notes; // Hz
    float noteLength;
    float pulseWidth;
    float decay;
};

// Many people at once: voices through two formants, and clapping hands.
struct CrowdStyle {
    float length;
    int voices;
    float pitchLow, pitchHigh; // Hz
    float formant1, formant2;  // Hz
    float pitchFall;           // pitch at the end over pitch at the start
    float voiceGain;
    int clappers;
    float clapGain;
    float swellAt; // 0 to 1: when the crowd is loudest
    std::size_t seed;
};

Wave impact(const ImpactStyle& style);
Wave whoosh(const WhooshStyle& style);
Wave blast(const BlastStyle& style);
Wave blip(const BlipStyle& style);
Wave crowd(const CrowdStyle& style);
