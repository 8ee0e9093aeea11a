/*
 * Turns a line of text into a processed mono Wave. speak runs espeak-ng as a child process that
 * writes a WAV with a unique name in the temp directory, then reads it back through SFML at
 * sampleRate and deletes it. It then trims silence, adds weight and applies short fades. Each
 * failing step throws std::runtime_error.
 */
#include "tools/sound/Speech.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Runs espeak-ng directly, without a shell, so no text needs quoting.
void runEspeak(const std::string& text, const VoiceStyle& style, const std::string& wavPath) {
    const std::string pitch = std::to_string(style.pitch);
    const std::string speed = std::to_string(style.wordsPerMinute);
    std::vector<std::string> words = {"espeak-ng", "-v",  style.voice, "-p",    pitch,
                                      "-s",        speed, "-w",        wavPath, text};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp looks the program up on PATH and hands it this process's environment.
    if (posix_spawnp(&child, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start espeak-ng (is it installed?)");
    int status = 0;
    // Any end other than a normal exit with status 0, death by a signal included, is a failure.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("espeak-ng failed on \"" + text + "\"");
}

// SFML fills its table of file readers on the first open without a lock, and the
// workers read their speech files at the same time: opening one at a time keeps
// that table whole.
bool openSpeechFile(sf::InputSoundFile& file, const std::string& path) {
    static std::mutex openMutex;
    const std::lock_guard<std::mutex> lock(openMutex);
    return file.openFromFile(path);
}

Wave readWav(const std::string& path) {
    sf::InputSoundFile file;
    if (!openSpeechFile(file, path) || file.getChannelCount() != 1)
        throw std::runtime_error("cannot read the speech file " + path);
    std::vector<sf::Int16> samples(static_cast<std::size_t>(file.getSampleCount()));
    // read can return fewer samples than the count reported, so the vector is cut to what was
    // read.
    samples.resize(static_cast<std::size_t>(file.read(samples.data(), samples.size())));
    Wave wave;
    wave.reserve(samples.size());
    for (const sf::Int16 sample : samples)
        wave.push_back(static_cast<float>(sample) / 32768.f);
    const float rateRatio =
        static_cast<float>(sampleRate) / static_cast<float>(file.getSampleRate());
    // The ratio is the target rate over the file's, so a file at half sampleRate gives 2; at equal
    // rates the wave is returned as read.
    return rateRatio == 1.f ? wave : resample(wave, rateRatio);
}

std::string nextWavPath(const std::string& tempDir) {
    static std::atomic<int> counter{0};
    // The atomic counter gives each call its own file name, whichever thread makes it.
    return tempDir + "/line" + std::to_string(counter++) + ".wav";
}

// Weight: lower and slower, warmer low end, driven into distortion, then a room.
void addWeight(Wave& wave, const VoiceStyle& style) {
    wave = resample(wave, style.slowDown);
    Biquad body = Biquad::lowpass(400.f, 0.7f);
    // The lowpassed copy is added onto the signal rather than replacing it, lifting the low end;
    // normalizing to 1 first lets the drive act on a known level.
    for (float& x : wave)
        x += 0.8f * body.process(x);
    normalize(wave, 1.f);
    softClip(wave, style.drive);
    // The last argument grows from 0.2 at roomSize 0 to 1 at roomSize 1.
    addRoom(wave, style.roomSize, style.roomMix, 0.2f + 0.8f * style.roomSize);
    normalize(wave, 0.9f);
}

} // namespace

Wave speak(const std::string& text, const VoiceStyle& style, const std::string& tempDir) {
    const std::string wavPath = nextWavPath(tempDir);
    runEspeak(text, style, wavPath);
    Wave wave = readWav(wavPath);
    std::remove(wavPath.c_str());
    trimSilence(wave, 0.01f);
    if (wave.empty())
        throw std::runtime_error("espeak-ng said nothing for \"" + text + "\"");
    addWeight(wave, style);
    fadeIn(wave, 0.003f);
    fadeOut(wave, 0.01f);
    return wave;
}
