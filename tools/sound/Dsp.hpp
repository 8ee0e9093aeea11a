#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Every sound is made at this rate: the game decodes all of them whole at
// start-up, so a modest rate keeps the memory small.
constexpr int sampleRate = 22050;
constexpr float pi = 3.14159265358979f;

using Wave = std::vector<float>;

// What an encoder takes: interleaved samples in [-1, 1].
struct Clip {
    std::vector<float> samples;
    unsigned channels = 1;
};

std::size_t samplesFor(float seconds);
float secondsAt(std::size_t sample);
float noteFrequency(int midiNote);

// Biquad filters after the well-known audio cookbook formulas.
struct Biquad {
    static Biquad lowpass(float frequency, float q);
    static Biquad highpass(float frequency, float q);
    static Biquad bandpass(float frequency, float q);
    float process(float x);
    // Takes another filter's tuning and keeps this one's state, for sweeps.
    void retune(const Biquad& tuned);

    float b0 = 1.f, b1 = 0.f, b2 = 0.f, a1 = 0.f, a2 = 0.f;
    float z1 = 0.f, z2 = 0.f;
};

// A plain room: parallel damped combs into two allpasses. The spread shifts
// the delays so that the two channels of a stereo mix differ.
class Reverb {
  public:
    Reverb(float size, float damping, int spread);
    float process(float x);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float filtered = 0.f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    std::array<Comb, 4> combs;
    std::array<Allpass, 2> allpasses;
    float feedback;
    float damping;
};

// A band-limited sawtooth in [-1, 1]; phase in [0, 1), step = frequency / rate.
float sawAt(float phase, float step);
float pulseAt(float phase, float step, float width);

void softClip(Wave& wave, float drive);
void normalize(Wave& wave, float peak);
void fadeIn(Wave& wave, float seconds);
void fadeOut(Wave& wave, float seconds);
void trimSilence(Wave& wave, float threshold);
// Adds src into dest from offset on, growing dest when src runs past its end.
void mixInto(Wave& dest, const Wave& src, std::size_t offset, float gain);
// Reads the wave ratio times slower: a ratio above 1 lowers the pitch.
Wave resample(const Wave& wave, float ratio);
// Appends a reverberation tail and mixes the room in.
void addRoom(Wave& wave, float size, float mix, float tailSeconds);
Clip monoClip(Wave wave);
