/*
 * Signal tools for the sound generator, working on float samples at sampleRate. Biquad builds
 * filters from a shared frequency and quality term, divides every coefficient by a0, and then runs
 * samples through two state values. Reverb feeds each sample through four damped feedback delay
 * lines in parallel, then two allpass stages in series. The oscillators smooth their edges with
 * polyBlep. The remaining functions change a Wave in place or build a new one.
 */
#include "tools/sound/Dsp.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The cookbook's shared terms for a filter at this frequency and quality.
struct FilterTerms {
    // cos(w0), where w0 is the filter's angular frequency per sample.
    float cosine;
    // sin(w0) / (2q); q must be above zero, or this divides by zero.
    float alpha;
};

FilterTerms filterTerms(float frequency, float q) {
    // Frequencies above 0.45 of the sample rate are lowered to that limit, so w0 stays below pi.
    // Nothing raises a low or negative frequency.
    const float limited = std::min(frequency, 0.45f * static_cast<float>(sampleRate));
    const float w0 = 2.f * pi * limited / static_cast<float>(sampleRate);
    return {std::cos(w0), std::sin(w0) / (2.f * q)};
}

// Dividing by a0 lets process run with a0 taken as 1, so a0 itself is never stored.
Biquad normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad filter;
    filter.b0 = b0 / a0;
    filter.b1 = b1 / a0;
    filter.b2 = b2 / a0;
    filter.a1 = a1 / a0;
    filter.a2 = a2 / a0;
    return filter;
}

// The correction that removes the aliasing of a hard edge at phase 0.
float polyBlep(float phase, float step) {
    // In the one step after the edge, t runs from 0 to 1 and the correction rises from -1 to 0.
    // For example, phase = step / 2 gives t = 0.5 and 1 - 0.25 - 1 = -0.25.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.f;
    }
    // In the one step before the wrap, t runs from -1 to 0 and the correction rises from 0 to 1,
    // mirroring the case above.
    if (phase > 1.f - step) {
        const float t = (phase - 1.f) / step;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Comb and allpass lengths of a medium room at our rate.
constexpr std::array<std::size_t, 4> combLengths = {558, 594, 638, 678};
constexpr std::array<std::size_t, 2> allpassLengths = {278, 220};

} // namespace

// Rounds to the nearest whole sample rather than truncating.
std::size_t samplesFor(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
}

float secondsAt(std::size_t sample) {
    return static_cast<float>(sample) / static_cast<float>(sampleRate);
}

// MIDI note 69 is 440 Hz, and each semitone multiplies by the twelfth root of two. So note 81
// gives 880 Hz and note 57 gives 220 Hz.
float noteFrequency(int midiNote) {
    return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f);
}

Biquad Biquad::lowpass(float frequency, float q) {
    const FilterTerms t = filterTerms(frequency, q);
    const float b = 1.f - t.cosine;
    return normalised(b / 2.f, b, b / 2.f, 1.f + t.alpha, -2.f * t.cosine, 1.f - t.alpha);
}

Biquad Biquad::highpass(float frequency, float q) {
    const FilterTerms t = filterTerms(frequency, q);
    const float b = 1.f + t.cosine;
    return normalised(b / 2.f, -b, b / 2.f, 1.f + t.alpha, -2.f * t.cosine, 1.f - t.alpha);
}

// With b0 = alpha, the gain at the centre frequency is one, whatever q is.
Biquad Biquad::bandpass(float frequency, float q) {
    const FilterTerms t = filterTerms(frequency, q);
    return normalised(t.alpha, 0.f, -t.alpha, 1.f + t.alpha, -2.f * t.cosine, 1.f - t.alpha);
}

// Transposed direct form II: z1 and z2 carry the past inputs and outputs between calls, so each
// filter object must process one stream only.
float Biquad::process(float x) {
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

// Only the coefficients change; z1 and z2 are kept, so a sweeping filter moves on without
// restarting from silence.
void Biquad::retune(const Biquad& tuned) {
    b0 = tuned.b0;
    b1 = tuned.b1;
    b2 = tuned.b2;
    a1 = tuned.a1;
    a2 = tuned.a2;
}

Reverb::Reverb(float size, float damping, int spread)
    : feedback(0.7f + 0.28f * size), damping(damping) {
    for (std::size_t i = 0; i < combs.size(); ++i)
        combs[i].line.assign(combLengths[i] + static_cast<std::size_t>(spread), 0.f);
    for (std::size_t i = 0; i < allpasses.size(); ++i)
        allpasses[i].line.assign(allpassLengths[i] + static_cast<std::size_t>(spread / 2), 0.f);
}

float Reverb::process(float x) {
    // Scaled by a quarter because the four combs' outputs are summed.
    const float input = 0.25f * x;
    float out = 0.f;
    for (Comb& comb : combs) {
        const float delayed = comb.line[comb.at];
        // A one-pole lowpass on what comes back from the line. Higher damping keeps more of the
        // previous value and dulls the repeats.
        comb.filtered = delayed * (1.f - damping) + comb.filtered * damping;
        comb.line[comb.at] = input + comb.filtered * feedback;
        comb.at = (comb.at + 1) % comb.line.size();
        out += delayed;
    }
    for (Allpass& allpass : allpasses) {
        const float delayed = allpass.line[allpass.at];
        allpass.line[allpass.at] = out + delayed * 0.5f;
        allpass.at = (allpass.at + 1) % allpass.line.size();
        // The return is only the reverb's output, with no dry signal; addRoom adds it to the dry
        // sample.
        out = delayed - out;
    }
    return out;
}

float sawAt(float phase, float step) {
    // A naive saw from -1 to 1 over phase 0 to 1, smoothed where it wraps. The step is the width
    // of the correction, one sample's advance in phase.
    return 2.f * phase - 1.f - polyBlep(phase, step);
}

float pulseAt(float phase, float step, float width) {
    // Shifting by the width puts the falling edge at phase 0 of the shifted copy. For example,
    // width 0.25 and phase 0.25 give fmod(1, 1) = 0.
    const float shifted = std::fmod(phase + 1.f - width, 1.f);
    const float naive = phase < width ? 1.f : -1.f;
    return naive + polyBlep(phase, step) - polyBlep(shifted, step);
}

void softClip(Wave& wave, float drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1, so drive must be above zero.
    const float scale = 1.f / std::tanh(drive);
    for (float& x : wave)
        x = std::tanh(drive * x) * scale;
}

void normalize(Wave& wave, float peak) {
    float loudest = 0.f;
    for (const float x : wave)
        loudest = std::max(loudest, std::fabs(x));
    // A silent or empty wave is left as it is, rather than divided by zero.
    if (loudest <= 0.f)
        return;
    for (float& x : wave)
        x *= peak / loudest;
}

void fadeIn(Wave& wave, float seconds) {
    const std::size_t length = std::min(samplesFor(seconds), wave.size());
    for (std::size_t i = 0; i < length; ++i)
        wave[i] *= static_cast<float>(i) / static_cast<float>(length);
}

void fadeOut(Wave& wave, float seconds) {
    const std::size_t length = std::min(samplesFor(seconds), wave.size());
    const std::size_t start = wave.size() - length;
    // The last of the faded samples reaches 1 - length / length = 0, so the wave ends at silence.
    for (std::size_t i = 0; i < length; ++i)
        wave[start + i] *= 1.f - static_cast<float>(i + 1) / static_cast<float>(length);
}

void trimSilence(Wave& wave, float threshold) {
    const auto loud = [threshold](float x) { return std::fabs(x) > threshold; };
    const auto first = std::find_if(wave.begin(), wave.end(), loud);
    // A wave with no sample above the threshold is emptied, not kept.
    if (first == wave.end()) {
        wave.clear();
        return;
    }
    // base() of the reverse match points one past the last loud sample, so that sample is kept.
    const auto last = std::find_if(wave.rbegin(), wave.rend(), loud).base();
    // A few milliseconds before the first loud sample keep the attack whole.
    const std::size_t lead = std::min<std::size_t>(samplesFor(0.005f), first - wave.begin());
    wave = Wave(first - static_cast<std::ptrdiff_t>(lead), last);
}

void mixInto(Wave& dest, const Wave& src, std::size_t offset, float gain) {
    if (dest.size() < offset + src.size())
        dest.resize(offset + src.size(), 0.f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dest[offset + i] += gain * src[i];
}

Wave resample(const Wave& wave, float ratio) {
    if (wave.empty())
        return wave;
    // The output length is truncated, and a ratio above 1 lengthens the wave. For example, ratio 2
    // turns 100 samples into 200, and out[1] reads halfway between samples 0 and 1.
    Wave out(static_cast<std::size_t>(static_cast<float>(wave.size()) * ratio));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float at = static_cast<float>(i) / ratio;
        const std::size_t index = static_cast<std::size_t>(at);
        // Past the last input sample, the interpolation heads toward zero.
        const float next = index + 1 < wave.size() ? wave[index + 1] : 0.f;
        const float fraction = at - static_cast<float>(index);
        out[i] = wave[index] + (next - wave[index]) * fraction;
    }
    return out;
}

void addRoom(Wave& wave, float size, float mix, float tailSeconds) {
    // Silence is appended first, so the reverb can ring on after the sound ends.
    wave.resize(wave.size() + samplesFor(tailSeconds), 0.f);
    Reverb room(size, 0.35f, 0);
    // Each sample gets the reverb's output at the given mix on top of the dry signal, with damping
    // fixed at 0.35 and no spread.
    for (float& x : wave)
        x += mix * room.process(x);
}

Clip monoClip(Wave wave) {
    return Clip{std::move(wave), 1};
}
