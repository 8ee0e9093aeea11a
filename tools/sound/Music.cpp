/*
 * Renders a Song as interleaved stereo. Each part is played bar by bar: its pattern string picks
 * the steps, its role turns the bar's chord into scale degrees, and its instrument's renderer adds
 * each note into a canvas that wraps round when the song loops and carries a three-second tail
 * when it does not. The parts are then panned into left and right and summed into one reverb send.
 * Each channel gets its own room and low cut, and then both are interleaved, soft-clipped and set
 * to a 0.7 peak.
 */
#include "tools/sound/Music.hpp"

#include "tools/sound/Noise.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr int stepsPerBar = 16;
constexpr float tailSeconds = 3.f;

struct Note {
    float frequency;
    float velocity;
    std::size_t start;
    // playBar sets this to 90% of the gap to the part's next hit; held instruments start their
    // release after it.
    std::size_t length; // samples until the next hit
    std::size_t seed;
};

// One part's samples. A looping song's canvas wraps what runs past its end
// round to its start; any other canvas is long enough for the tails.
struct Canvas {
    Wave samples;
    bool wraps;

    // Sample i of the note; its first moments ramp up, so no note, the one on
    // the loop's first sample included, starts with a jump.
    void add(const Note& note, std::size_t i, float value);
};

void Canvas::add(const Note& note, std::size_t i, float value) {
    // The ramp is 1.5 ms, about 33 samples at 22050 Hz, so sample 16 gets about half its value. A
    // sample past the end wraps by modulo, or is dropped when the canvas does not wrap.
    const std::size_t ramp = samplesFor(0.0015f);
    const float scaled =
        i < ramp ? value * static_cast<float>(i) / static_cast<float>(ramp) : value;
    const std::size_t at = note.start + i;
    if (at < samples.size())
        samples[at] += scaled;
    else if (wraps)
        samples[at % samples.size()] += scaled;
}

// A linear rise over attack seconds, then, from sample length on, a linear fall to 0 over release
// seconds that scales the rise: with release 0.06 s the gain 30 ms after the note's end is half.
float attackRelease(std::size_t i, std::size_t length, float attack, float release) {
    const float rise = std::min(1.f, secondsAt(i) / attack);
    if (i < length)
        return rise;
    return rise * std::max(0.f, 1.f - secondsAt(i - length) / release);
}

// Renderers of held notes loop this long so the release tail is drawn whole.
std::size_t withRelease(const Note& note, float release) {
    return note.length + samplesFor(release);
}

float advance(float& phase, float frequency) {
    const float step = frequency / static_cast<float>(sampleRate);
    phase = std::fmod(phase + step, 1.f);
    return step;
}

void renderKick(const Note& note, Canvas& canvas) {
    float phase = 0.f;
    for (std::size_t i = 0; i < samplesFor(0.35f); ++i) {
        const float t = secondsAt(i);
        // The pitch drops from 155 to 45 Hz; like the other drums, the kick ignores
        // note.frequency.
        advance(phase, 45.f + 110.f * std::exp(-t / 0.035f));
        const float body = std::sin(2.f * pi * phase) * std::exp(-t / 0.18f);
        const float click = 0.3f * noiseAt(note.seed + i) * std::exp(-t / 0.004f);
        canvas.add(note, i, note.velocity * (body + click));
    }
}

void renderSnare(const Note& note, Canvas& canvas) {
    Biquad rattle = Biquad::bandpass(1900.f, 0.8f);
    for (std::size_t i = 0; i < samplesFor(0.25f); ++i) {
        const float t = secondsAt(i);
        const float skin = 0.5f * std::sin(2.f * pi * 185.f * t) * std::exp(-t / 0.05f);
        const float wires = 1.6f * rattle.process(noiseAt(note.seed + i)) * std::exp(-t / 0.09f);
        canvas.add(note, i, 0.7f * note.velocity * (skin + wires));
    }
}

void renderHat(const Note& note, Canvas& canvas) {
    Biquad hiss = Biquad::highpass(7000.f, 0.7f);
    // Harder hits ring longer: velocity 1 decays over 40 ms, a soft 0.6 over 30 ms.
    const float decay = 0.015f + 0.025f * note.velocity;
    for (std::size_t i = 0; i < samplesFor(0.1f); ++i) {
        const float sizzle = hiss.process(noiseAt(note.seed + i));
        canvas.add(note, i, 0.4f * note.velocity * sizzle * std::exp(-secondsAt(i) / decay));
    }
}

void renderTaiko(const Note& note, Canvas& canvas) {
    Biquad thud = Biquad::lowpass(600.f, 0.7f);
    float phase = 0.f;
    for (std::size_t i = 0; i < samplesFor(0.9f); ++i) {
        const float t = secondsAt(i);
        advance(phase, 70.f + 40.f * std::exp(-t / 0.08f));
        const float drum = std::sin(2.f * pi * phase) * std::exp(-t / 0.35f);
        const float hide = 0.6f * thud.process(noiseAt(note.seed + i)) * std::exp(-t / 0.03f);
        canvas.add(note, i, note.velocity * (drum + hide));
    }
}

void renderBass(const Note& note, Canvas& canvas) {
    Biquad tone = Biquad::lowpass(900.f, 1.2f);
    float phase = 0.f;
    const std::size_t length = withRelease(note, 0.06f);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = secondsAt(i);
        // Every 16 samples the lowpass is retuned with its state kept, its cutoff falling from
        // about 1620 toward 220 Hz, so each note starts bright and dulls.
        if (i % 16 == 0)
            tone.retune(Biquad::lowpass(220.f + 1400.f * std::exp(-t / 0.12f), 1.2f));
        const float step = advance(phase, note.frequency);
        const float voice = 0.6f * sawAt(phase, step) + 0.5f * std::sin(2.f * pi * phase);
        canvas.add(note, i,
                   0.55f * note.velocity * tone.process(voice) *
                       attackRelease(i, note.length, 0.005f, 0.06f));
    }
}

void renderPad(const Note& note, Canvas& canvas) {
    constexpr std::array<float, 3> detune = {0.994f, 1.f, 1.007f};
    // Random start phases keep the three detuned saws from beginning in step.
    std::array<float, 3> phases = {0.5f * (noiseAt(note.seed) + 1.f),
                                   0.5f * (noiseAt(note.seed + 1) + 1.f),
                                   0.5f * (noiseAt(note.seed + 2) + 1.f)};
    Biquad warmth = Biquad::lowpass(1500.f, 0.7f);
    const std::size_t length = withRelease(note, 0.8f);
    for (std::size_t i = 0; i < length; ++i) {
        float voice = 0.f;
        for (std::size_t v = 0; v < detune.size(); ++v)
            voice += sawAt(phases[v], advance(phases[v], note.frequency * detune[v]));
        canvas.add(note, i,
                   0.12f * note.velocity * warmth.process(voice) *
                       attackRelease(i, note.length, 0.25f, 0.8f));
    }
}

// A plucked string: a burst of noise circulating in a delay as long as one period.
void renderPluck(const Note& note, Canvas& canvas) {
    // The delay holds one period: 220 Hz gives 22050 / 220, about 100 samples. At least 2 are kept
    // because each step reads the next slot.
    const std::size_t period = std::max<std::size_t>(2, samplesFor(1.f / note.frequency));
    Wave string(period);
    for (std::size_t i = 0; i < period; ++i)
        string[i] = noiseAt(note.seed + i);
    const std::size_t length = std::max(note.length + samplesFor(0.3f), samplesFor(1.2f));
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t at = i % period;
        const float out = string[at];
        // Each slot that is read is replaced by the average of itself and its neighbour times
        // 0.997, so the ring dulls and fades with every pass round the delay.
        string[at] = 0.4985f * (out + string[(at + 1) % period]);
        const float damp = i < note.length ? 1.f : std::exp(-secondsAt(i - note.length) / 0.1f);
        canvas.add(note, i, 0.5f * note.velocity * out * damp);
    }
}

void renderLead(const Note& note, Canvas& canvas) {
    Biquad tone = Biquad::lowpass(3500.f, 0.7f);
    float phase = 0.f;
    const std::size_t length = withRelease(note, 0.12f);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = secondsAt(i);
        // Vibrato of 0.8% at 5.5 Hz starts only after 150 ms, leaving the attack steady.
        const float vibrato = t > 0.15f ? 0.008f * std::sin(2.f * pi * 5.5f * t) : 0.f;
        const float step = advance(phase, note.frequency * (1.f + vibrato));
        canvas.add(note, i,
                   0.22f * note.velocity * tone.process(pulseAt(phase, step, 0.3f)) *
                       attackRelease(i, note.length, 0.015f, 0.12f));
    }
}

void renderBell(const Note& note, Canvas& canvas) {
    float carrier = 0.f;
    float modulator = 0.f;
    for (std::size_t i = 0; i < samplesFor(2.5f); ++i) {
        const float t = secondsAt(i);
        advance(carrier, note.frequency);
        advance(modulator, note.frequency * 3.5f);
        // A modulator at 3.5 times the carrier gives inharmonic partials; the index fades over 0.4
        // s, leaving a purer tail.
        const float index = 2.5f * std::exp(-t / 0.4f);
        const float ring = std::sin(2.f * pi * carrier + index * std::sin(2.f * pi * modulator));
        canvas.add(note, i,
                   0.3f * note.velocity * ring * std::exp(-t / 1.2f) * std::min(1.f, t / 0.002f));
    }
}

void renderOrgan(const Note& note, Canvas& canvas) {
    constexpr std::array<float, 5> harmonics = {1.f, 2.f, 3.f, 4.f, 6.f};
    constexpr std::array<float, 5> weights = {1.f, 0.5f, 0.35f, 0.25f, 0.15f};
    const std::size_t length = withRelease(note, 0.15f);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = secondsAt(i);
        float pipe = 0.f;
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            pipe += weights[h] * std::sin(2.f * pi * note.frequency * harmonics[h] * t);
        const float tremolo = 1.f + 0.1f * std::sin(2.f * pi * 6.f * t);
        canvas.add(note, i,
                   0.12f * note.velocity * pipe * tremolo *
                       attackRelease(i, note.length, 0.03f, 0.15f));
    }
}

void renderBrass(const Note& note, Canvas& canvas) {
    Biquad bell = Biquad::lowpass(600.f, 1.f);
    std::array<float, 2> phases = {0.f, 0.37f};
    const std::size_t length = withRelease(note, 0.15f);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = secondsAt(i);
        if (i % 16 == 0)
            bell.retune(Biquad::lowpass(600.f + 2000.f * (1.f - std::exp(-t / 0.05f)), 1.f));
        const float vibrato = t > 0.2f ? 0.006f * std::sin(2.f * pi * 5.f * t) : 0.f;
        const float frequency = note.frequency * (1.f + vibrato);
        const float voice = sawAt(phases[0], advance(phases[0], frequency)) +
                            sawAt(phases[1], advance(phases[1], frequency * 1.004f));
        canvas.add(note, i,
                   0.14f * note.velocity * bell.process(voice) *
                       attackRelease(i, note.length, 0.04f, 0.15f));
    }
}

struct InstrumentInfo {
    void (*render)(const Note&, Canvas&);
    float reverbSend;
};

// Indexed by part.instrument, so the order of entries decides each instrument number's renderer
// and reverbSend, which is the share of the part fed to the shared room.
const std::array<InstrumentInfo, InstrumentCount> instruments = {{
    {renderKick, 0.05f},
    {renderSnare, 0.3f},
    {renderHat, 0.1f},
    {renderTaiko, 0.4f},
    {renderBass, 0.05f},
    {renderPad, 0.6f},
    {renderPluck, 0.4f},
    {renderLead, 0.45f},
    {renderBell, 0.6f},
    {renderOrgan, 0.5f},
    {renderBrass, 0.4f},
}};

int degreeToMidi(const Song& song, int octave, int degree) {
    // Floor division, so negative degrees wrap downward: degree -1 gives octaves -1 and within 6,
    // the seventh of the octave below, and degree 9 gives 1 and 2. The scale needs seven entries.
    const int octaves = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int within = degree - 7 * octaves;
    return 12 * (octave + 1 + octaves) + song.root + song.scale[static_cast<std::size_t>(within)];
}

bool isChordTone(int degree, int chordDegree) {
    // The double modulo keeps the interval in 0 to 6 for degrees below the chord; intervals 0, 2
    // and 4 make the triad.
    const int interval = ((degree - chordDegree) % 7 + 7) % 7;
    return interval == 0 || interval == 2 || interval == 4;
}

// On the beat the tune moves to one of the two nearest chord tones; between
// beats it steps along the scale.
int nextMelodyDegree(int current, int chordDegree, bool onBeat, std::size_t key) {
    constexpr int highest = 11;
    if (!onBeat) {
        // Steps of one are twice as likely as steps of two; the result stays in 0 to 11.
        constexpr std::array<int, 6> moves = {-2, -1, -1, 1, 1, 2};
        return std::clamp(current + moves[static_cast<std::size_t>(pickAt(key, 6))], 0, highest);
    }
    std::vector<int> tones;
    for (int degree = 0; degree <= highest; ++degree)
        if (isChordTone(degree, chordDegree))
            tones.push_back(degree);
    // The stable sort puts the lower degree first on a tie. Degrees 0 to 11 always hold at least
    // three chord tones, so the second pick exists.
    std::stable_sort(tones.begin(), tones.end(), [current](int a, int b) {
        return std::abs(a - current) < std::abs(b - current);
    });
    return tones[static_cast<std::size_t>(pickAt(key, 2))];
}

std::size_t stepsToNextHit(const char* pattern, std::size_t patternLength, std::size_t step) {
    // For "x...x..." at step 0 the result is 4; a pattern with one hit returns its own length, a
    // full cycle.
    for (std::size_t ahead = 1; ahead < patternLength; ++ahead)
        if (pattern[(step + ahead) % patternLength] != '.')
            return ahead;
    return patternLength;
}

struct SongTiming {
    float samplesPerStep;
    std::size_t loopLength;
    std::size_t canvasLength;
};

SongTiming timingOf(const Song& song) {
    // A step is a sixteenth note: at 120 beats per minute it is 22050 * 60 / 120 / 4 = 2756.25
    // samples, so 8 bars are 352800 samples, 16 s.
    const float samplesPerStep = static_cast<float>(sampleRate) * 60.f / song.tempo / 4.f;
    const std::size_t loopLength = static_cast<std::size_t>(
        std::lround(samplesPerStep * static_cast<float>(song.bars * stepsPerBar)));
    return {samplesPerStep, loopLength,
            song.loops ? loopLength : loopLength + samplesFor(tailSeconds)};
}

// One hit of a part's pattern, placed in its bar.
struct Hit {
    int chord; // scale degree of the bar's chord
    bool soft;
    int indexInBar;
    bool onBeat;
    std::size_t key; // where its random choices are read
};

// The scale degrees a hit plays, by the part's role. A melody carries its last
// degree from hit to hit.
std::vector<int> degreesOfHit(const Part& part, const Hit& hit, int& melody) {
    switch (part.role) {
    case RoleDrum:
        return {0};
    case RoleBass:
        // A soft hit on the bass plays the fifth instead of the root.
        return {hit.soft ? hit.chord + 4 : hit.chord};
    case RoleChord:
        return {hit.chord, hit.chord + 2, hit.chord + 4};
    case RoleArp: {
        // The arpeggio walks root, third, fifth and octave by the hit's count in the bar.
        constexpr std::array<int, 4> tones = {0, 2, 4, 7};
        return {hit.chord + tones[static_cast<std::size_t>(hit.indexInBar) % tones.size()]};
    }
    case RoleMelody:
        melody = nextMelodyDegree(melody, hit.chord, hit.onBeat, hit.key);
        return {melody};
    }
    return {};
}

// Plays one bar of a part onto its canvas.
void playBar(const Song& song, const Part& part, int bar, std::size_t partSeed,
             const SongTiming& timing, int& melody, Canvas& canvas) {
    // pattern and progression are used as divisors, so neither may be empty. The pattern is read
    // at the absolute step, so one longer or shorter than a bar runs across bar lines.
    const std::size_t patternLength = std::strlen(part.pattern);
    const int phraseBars = static_cast<int>(song.progression.size());
    const int chord = song.progression[static_cast<std::size_t>(bar % phraseBars)];
    // Tunes repeat with their phrase; every second phrase ends differently.
    const bool variation = (bar / phraseBars) % 2 == 1 && bar % phraseBars == phraseBars - 1;
    int hitsSoFar = 0;
    for (int s = 0; s < stepsPerBar; ++s) {
        const std::size_t step = static_cast<std::size_t>(bar * stepsPerBar + s);
        const char mark = part.pattern[step % patternLength];
        if (mark == '.')
            continue;
        // The key uses the bar within the phrase, not the absolute bar, so each phrase repeats its
        // choices; the added offset sets the variation bar apart.
        const std::size_t key = partSeed + static_cast<std::size_t>(bar % phraseBars) * 16 +
                                static_cast<std::size_t>(s) + (variation ? 50021 : 0);
        const Hit hit{chord, mark == 'o', hitsSoFar++, s % 4 == 0, key};
        const std::size_t start =
            static_cast<std::size_t>(std::lround(static_cast<float>(step) * timing.samplesPerStep));
        const float steps = static_cast<float>(stepsToNextHit(part.pattern, patternLength, step));
        // Notes last 90% of the gap to the next hit, leaving a little space before it.
        const std::size_t length = static_cast<std::size_t>(steps * timing.samplesPerStep * 0.9f);
        for (const int degree : degreesOfHit(part, hit, melody)) {
            // The note's seed mixes the absolute step and the degree, so the notes of a chord and
            // repeated bars draw different noise.
            const Note note{noteFrequency(degreeToMidi(song, part.octave, degree)),
                            hit.soft ? 0.6f : 1.f, start, length,
                            partSeed + step * 977 + static_cast<std::size_t>(degree) * 31};
            instruments[part.instrument].render(note, canvas);
        }
    }
}

Wave renderPart(const Song& song, std::size_t partIndex, const SongTiming& timing) {
    const Part& part = song.parts[partIndex];
    const int phraseBars = static_cast<int>(song.progression.size());
    // Parts get seeds 100003 apart, counting from 1 so that part 0 does not reuse the song's seed.
    const std::size_t partSeed = song.seed + 100003 * (partIndex + 1);
    Canvas canvas{Wave(timing.canvasLength, 0.f), song.loops};
    // The melody restarts from degree 7 at each phrase, so with the keys above every phrase plays
    // the same tune apart from its variation bars.
    int melody = 7;
    for (int bar = part.firstBar; bar <= std::min(part.lastBar, song.bars - 1); ++bar) {
        if (bar % phraseBars == 0)
            melody = 7;
        playBar(song, part, bar, partSeed, timing, melody, canvas);
    }
    return canvas.samples;
}

// Runs a filter over the wave. A looping wave goes through twice and keeps the
// second pass, so the filter's memory at the start is that of the end.
Wave filtered(const Wave& wave, const std::function<float(float)>& filter, bool loops) {
    // The filter keeps its state through its capture; the outputs of this first pass are
    // discarded.
    if (loops)
        for (const float x : wave)
            filter(x);
    Wave out;
    out.reserve(wave.size());
    for (const float x : wave)
        out.push_back(filter(x));
    return out;
}

struct StereoMix {
    Wave left, right, send;
};

StereoMix mixParts(const Song& song, const SongTiming& timing) {
    StereoMix mix{Wave(timing.canvasLength, 0.f), Wave(timing.canvasLength, 0.f),
                  Wave(timing.canvasLength, 0.f)};
    for (std::size_t p = 0; p < song.parts.size(); ++p) {
        const Part& part = song.parts[p];
        const Wave samples = renderPart(song, p, timing);
        // Constant-power pan: pan -1 is all left, 0 gives about 0.71 to each side, and 1 is all
        // right.
        const float angle = (part.pan + 1.f) * pi / 4.f;
        const float send = instruments[part.instrument].reverbSend;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float x = part.gain * samples[i];
            mix.left[i] += std::cos(angle) * x;
            mix.right[i] += std::sin(angle) * x;
            // The send is mono and taken before panning, so both rooms hear every part alike.
            mix.send[i] += send * x;
        }
    }
    return mix;
}

// Adds the room and takes out any offset, one channel.
Wave finishChannel(const Wave& dry, const Wave& send, const Song& song, int spread) {
    Reverb room(0.65f, 0.4f, spread);
    const Wave wet = filtered(
        send, [&room](float x) { return room.process(x); }, song.loops);
    Wave channel(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i)
        channel[i] = dry[i] + song.room * wet[i];
    // The 25 Hz highpass removes any DC offset; on a loop it also runs twice, so the start matches
    // the end.
    Biquad offset = Biquad::highpass(25.f, 0.7f);
    channel = filtered(
        channel, [&offset](float x) { return offset.process(x); }, song.loops);
    // Only a song that ends fades; a loop must meet its own start at full level.
    if (!song.loops)
        fadeOut(channel, 1.5f);
    return channel;
}

} // namespace

Clip renderSong(const Song& song) {
    const SongTiming timing = timingOf(song);
    const StereoMix mix = mixParts(song, timing);
    const Wave left = finishChannel(mix.left, mix.send, song, 0);
    const Wave right = finishChannel(mix.right, mix.send, song, 23);
    Clip clip{Wave(2 * left.size()), 2};
    for (std::size_t i = 0; i < left.size(); ++i) {
        clip.samples[2 * i] = left[i];
        clip.samples[2 * i + 1] = right[i];
    }
    // Normalizing to full scale first makes the 1.3 drive act alike on every song.
    normalize(clip.samples, 1.f);
    softClip(clip.samples, 1.3f);
    // Below the effects, which peak near full scale: the fight's hits and
    // lines must carry over the music.
    normalize(clip.samples, 0.7f);
    return clip;
}
