#pragma once

#include "tools/sound/Dsp.hpp"

#include <array>
#include <cstddef>
#include <vector>

enum Instrument {
    Kick,
    Snare,
    Hat,
    Taiko,
    Bass,
    Pad,
    Pluck,
    Lead,
    Bell,
    Organ,
    Brass,
    InstrumentCount
};

// What a part plays at each of its pattern's hits.
enum Role {
    RoleDrum,   // the instrument's own sound
    RoleBass,   // the chord's root; a soft hit plays its fifth
    RoleChord,  // the whole triad
    RoleArp,    // the chord's tones upwards, one per hit
    RoleMelody, // a tune walking the scale, leaning on chord tones on the beat
};

struct Part {
    Instrument instrument;
    Role role;
    // Sixteenth steps, repeated over the bars: 'x' a hit, 'o' a soft hit,
    // '.' nothing. A note holds until the pattern's next hit.
    const char* pattern;
    int octave; // of the part's lowest note
    float gain;
    float pan; // -1 left to 1 right
    int firstBar;
    int lastBar; // the part plays bars firstBar to lastBar
};

struct Song {
    float tempo; // beats per minute, four beats to the bar
    int root;    // pitch class, 0 for C
    std::array<int, 7> scale;
    std::vector<int> progression; // the chord of each bar as a scale degree, repeated
    int bars;
    // A looping track is exactly its bars long and wraps every tail round to
    // its start, so its end runs on into its beginning without a seam.
    bool loops;
    float room; // reverberation mix
    std::vector<Part> parts;
    std::size_t seed;
};

// Stereo, interleaved.
Clip renderSong(const Song& song);
