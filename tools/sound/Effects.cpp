/*
 * Synthesizes the game's sound effects, each public function turning a style record into a
 * finished mono wave. Each one sums layers of oscillators and filtered noise into a zeroed or
 * growing wave, then shapes it with the Dsp helpers and sets its peak last with normalize. Noise
 * is read from noiseAt at the style's seed plus a sample index, so the seed picks a sound's
 * texture. The helpers in the anonymous namespace only add into a wave that impact or crowd has
 * already sized.
 */
#include "tools/sound/Effects.hpp"

#include "tools/sound/Noise.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Partials of a struck plate: inharmonic, the higher ones fainter.
constexpr std::array<float, 4> ringPartials = {1.f, 2.76f, 5.4f, 8.93f};
constexpr std::array<float, 4> ringWeights = {1.f, 0.6f, 0.4f, 0.25f};

// Rises to 1 at peakAt, then falls back to 0 at the end.
float swell(float along, float peakAt) {
    // Quadratic rise, then a fall with exponent 1.5: with peakAt 0.3, along 0.15 gives 0.25 and
    // along 0.65 gives (0.35 / 0.7)^1.5, about 0.35.
    if (along < peakAt)
        return std::pow(along / peakAt, 2.f);
    return std::pow((1.f - along) / (1.f - peakAt), 1.5f);
}

// Time t counts from the strike's own offset, and the loop stops at the wave's end, so a late
// strike is cut short rather than growing the wave.
void addStrike(Wave& wave, const ImpactStyle& style, std::size_t offset, float gain,
               std::size_t seed) {
    Biquad slap = Biquad::bandpass(style.slapBand, 1.2f);
    float phase = 0.f;
    for (std::size_t i = 0; offset + i < wave.size(); ++i) {
        const float t = secondsAt(i);
        const float frequency =
            style.thumpTo + (style.thumpFrom - style.thumpTo) * std::exp(-t / 0.03f);
        phase += frequency / static_cast<float>(sampleRate);
        const float thump = std::sin(2.f * pi * phase) * std::exp(-t / style.thumpDecay);
        const float noise = noiseAt(seed + i);
        const float slapped =
            style.slapGain * slap.process(noise) * std::exp(-t / style.slapDecay) * 3.f;
        const float crack = 0.5f * noise * std::exp(-t / 0.003f);
        float ring = 0.f;
        // Each partial decays in proportion to its ratio, so the 8.93 partial fades almost nine
        // times faster than the first.
        if (style.ringFrequency > 0.f)
            for (std::size_t p = 0; p < ringPartials.size(); ++p)
                ring += ringWeights[p] *
                        std::sin(2.f * pi * style.ringFrequency * ringPartials[p] * t) *
                        std::exp(-t * ringPartials[p] / style.ringDecay);
        wave[offset + i] += gain * (thump + slapped + crack + 0.3f * ring);
    }
}

// Hands clapping, each pair at its own steady pace.
void addClaps(Wave& wave, const CrowdStyle& style) {
    const float length = static_cast<float>(wave.size());
    for (int c = 0; c < style.clappers; ++c) {
        const std::size_t seed = style.seed + 7919 * static_cast<std::size_t>(c);
        const float period = 0.24f + 0.1f * noiseAt(seed);
        Biquad hands = Biquad::bandpass(1600.f + 700.f * noiseAt(seed + 1), 1.5f);
        // Each clapper waits 0.15 s times (noise + 1) before its first clap, so the clappers do
        // not all start together.
        std::size_t clap = samplesFor(0.15f * (noiseAt(seed + 2) + 1.f));
        for (int n = 0; clap < wave.size(); ++n) {
            const float gain = style.clapGain * swell(static_cast<float>(clap) / length, 0.3f);
            // A clap is 30 ms of band-passed noise with an 8 ms decay; the hands filter is reused
            // for all of one clapper's claps, so its state carries from clap to clap.
            for (std::size_t i = 0; i < samplesFor(0.03f) && clap + i < wave.size(); ++i)
                wave[clap + i] += gain * hands.process(noiseAt(seed + clap + i)) *
                                  std::exp(-secondsAt(i) / 0.008f) * 4.f;
            const float jitter = 0.02f * noiseAt(seed + 3 + static_cast<std::size_t>(n));
            clap += samplesFor(period + jitter);
        }
    }
}

void addVoices(Wave& wave, const CrowdStyle& style) {
    // Voices are summed first so the formant filters run once over the whole choir rather than
    // once per voice.
    Wave throats(wave.size(), 0.f);
    for (int v = 0; v < style.voices; ++v) {
        const std::size_t seed = style.seed + 104729 * static_cast<std::size_t>(v);
        const float pitch =
            style.pitchLow + (style.pitchHigh - style.pitchLow) * 0.5f * (noiseAt(seed) + 1.f);
        const float vibrato = 4.f + 2.f * noiseAt(seed + 1);
        const std::size_t start = samplesFor(0.08f * (noiseAt(seed + 2) + 1.f));
        float phase = 0.f;
        for (std::size_t i = start; i < wave.size(); ++i) {
            const float along = static_cast<float>(i) / static_cast<float>(wave.size());
            // Pitch moves linearly to pitchFall times its start across the wave, with 2% vibrato
            // on top: pitchFall 0.8 ends a voice 20% lower.
            const float frequency = pitch * (1.f + (style.pitchFall - 1.f) * along) *
                                    (1.f + 0.02f * std::sin(2.f * pi * vibrato * secondsAt(i)));
            const float step = frequency / static_cast<float>(sampleRate);
            phase = std::fmod(phase + step, 1.f);
            throats[i] += sawAt(phase, step);
        }
    }
    Biquad open = Biquad::bandpass(style.formant1, 4.f);
    Biquad front = Biquad::bandpass(style.formant2, 6.f);
    Biquad breath = Biquad::bandpass(style.formant2, 2.f);
    // Dividing by the square root of the count keeps uncorrelated voices near one voice's level:
    // nine voices get voiceGain / 3 each. A count of zero would divide by zero, which is why crowd
    // skips this call then.
    const float perVoice = style.voiceGain / std::sqrt(static_cast<float>(style.voices));
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(wave.size());
        const float sung = open.process(throats[i]) + 0.6f * front.process(throats[i]);
        const float air = 0.4f * breath.process(noiseAt(style.seed + i));
        wave[i] += swell(along, style.swellAt) * (perVoice * sung + style.voiceGain * air);
    }
}

} // namespace

Wave impact(const ImpactStyle& style) {
    Wave wave(samplesFor(style.length), 0.f);
    for (int s = 0; s < style.strikes; ++s) {
        // Each strike loses 0.15 of full gain, giving 1, 0.85 and 0.7 for three, and reads its own
        // noise, with seeds 31337 apart.
        const std::size_t offset = samplesFor(style.strikeGap * static_cast<float>(s));
        addStrike(wave, style, offset, 1.f - 0.15f * static_cast<float>(s),
                  style.seed + 31337 * static_cast<std::size_t>(s));
    }
    // Normalizing to full scale first makes drive act on a known level whatever the strikes summed
    // to; the last normalize leaves headroom at 0.9.
    normalize(wave, 1.f);
    softClip(wave, style.drive);
    fadeIn(wave, 0.001f);
    fadeOut(wave, 0.02f);
    normalize(wave, 0.9f);
    return wave;
}

Wave whoosh(const WhooshStyle& style) {
    Wave wave(samplesFor(style.length), 0.f);
    Biquad band = Biquad::bandpass(style.bandFrom, style.q);
    float phase = 0.f;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(wave.size());
        // The centre moves geometrically, so equal times cover equal intervals: from 400 to 1600
        // Hz it is at 800 Hz halfway.
        const float centre = style.bandFrom * std::pow(style.bandTo / style.bandFrom, along);
        // Retuning every few samples is smooth enough and far cheaper.
        if (i % 16 == 0)
            band.retune(Biquad::bandpass(centre, style.q));
        phase = std::fmod(phase + 0.5f * centre / static_cast<float>(sampleRate), 1.f);
        const float air = band.process(noiseAt(style.seed + i));
        wave[i] = swell(along, style.peakAt) * (air + style.whistle * std::sin(2.f * pi * phase));
    }
    normalize(wave, 0.85f);
    return wave;
}

Wave blast(const BlastStyle& style) {
    Wave wave(samplesFor(style.length), 0.f);
    Biquad band = Biquad::bandpass(style.noiseBand, 1.5f);
    float carrier = 0.f;
    float modulator = 0.f;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(wave.size());
        const float frequency = style.toneFrom * std::pow(style.toneTo / style.toneFrom, along);
        carrier = std::fmod(carrier + frequency / static_cast<float>(sampleRate), 1.f);
        modulator =
            std::fmod(modulator + style.ratio * frequency / static_cast<float>(sampleRate), 1.f);
        // The FM index falls to 30% of modulation by the end, so the tone starts harsher than it
        // ends.
        const float index = style.modulation * (1.f - 0.7f * along);
        const float tone = std::sin(2.f * pi * carrier + index * std::sin(2.f * pi * modulator));
        const float noise = style.noiseGain * band.process(noiseAt(style.seed + i)) * 3.f;
        wave[i] = swell(along, 0.15f) * (tone + noise);
    }
    addRoom(wave, 0.5f, 0.3f, 0.4f);
    normalize(wave, 0.85f);
    return wave;
}

Wave blip(const BlipStyle& style) {
    Wave wave;
    const std::size_t noteSamples = samplesFor(style.noteLength);
    for (const float frequency : style.notes) {
        // Notes after the first non-positive frequency are ignored.
        if (frequency <= 0.f)
            break;
        const std::size_t offset = wave.size();
        wave.resize(offset + noteSamples, 0.f);
        const float step = frequency / static_cast<float>(sampleRate);
        float phase = 0.f;
        for (std::size_t i = 0; i < noteSamples; ++i) {
            phase = std::fmod(phase + step, 1.f);
            const float attack = std::min(1.f, secondsAt(i) / 0.002f);
            wave[offset + i] = attack * pulseAt(phase, step, style.pulseWidth) *
                               std::exp(-secondsAt(i) / style.decay);
        }
    }
    // One lowpass runs over all the notes joined, so its state carries across note boundaries.
    Biquad soften = Biquad::lowpass(5000.f, 0.7f);
    for (float& x : wave)
        x = soften.process(x);
    addRoom(wave, 0.2f, 0.15f, 0.12f);
    fadeOut(wave, 0.01f);
    normalize(wave, 0.7f);
    return wave;
}

Wave crowd(const CrowdStyle& style) {
    Wave wave(samplesFor(style.length), 0.f);
    if (style.voices > 0)
        addVoices(wave, style);
    addClaps(wave, style);
    addRoom(wave, 0.7f, 0.25f, 0.5f);
    fadeOut(wave, 0.3f);
    normalize(wave, 0.85f);
    return wave;
}
