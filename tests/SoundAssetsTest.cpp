#include "sound/SoundBanks.hpp"
#include "sound/SoundSlots.hpp"

#include <SFML/Audio.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every slot of every bank, in bank order, as the game loads them.
std::vector<std::string> allSlotPaths() {
    std::vector<std::string> paths;
    for (int bank = 0; bank < BankCount; ++bank)
        for (const char* path : soundSlotPaths(static_cast<SoundBankId>(bank)))
            paths.emplace_back(path);
    return paths;
}

int peakOf(const sf::SoundBuffer& buffer) {
    const sf::Int16* samples = buffer.getSamples();
    int peak = 0;
    for (std::size_t i = 0; i < buffer.getSampleCount(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

// One channel of an interleaved buffer, as ints.
std::vector<int> channelOf(const sf::SoundBuffer& buffer, unsigned channel) {
    const unsigned channels = buffer.getChannelCount();
    std::vector<int> samples;
    for (std::size_t i = channel; i < buffer.getSampleCount(); i += channels)
        samples.push_back(buffer.getSamples()[i]);
    return samples;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh directory for one generator run, removed with the test.
struct GeneratorRun {
    std::string dir = (fs::temp_directory_path() / "grimmor-sound-test-XXXXXX").string();
    const bool made = mkdtemp(dir.data()) != nullptr;

    ~GeneratorRun() {
        if (made)
            fs::remove_all(dir);
    }

    int run() const {
        const std::string command =
            "'" + std::string(GK_SOUND_GENERATOR) + "' '" + dir + "' > /dev/null";
        return std::system(command.c_str());
    }
};

} // namespace

TEST(SoundAssets, EverySlotDecodesAndIsAudible) {
    constexpr int audiblePeak = 3277; // a tenth of full scale
    for (const std::string& path : allSlotPaths()) {
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(path)) << path;
        EXPECT_GT(buffer.getSampleCount(), 0u) << path;
        EXPECT_GT(peakOf(buffer), audiblePeak) << path;
    }
}

// What the game loaded at start-up is these files, each in its own slot.
TEST(SoundAssets, TheGameHoldsEveryFileInItsSlot) {
    for (int b = 0; b < BankCount; ++b) {
        const SoundBankId bank = static_cast<SoundBankId>(b);
        const std::vector<const char*>& paths = soundSlotPaths(bank);
        ASSERT_EQ(soundBanks.buffers[bank].size(), paths.size()) << "bank " << b;
        ASSERT_EQ(soundBanks.sounds[bank].size(), paths.size()) << "bank " << b;
        for (std::size_t slot = 0; slot < paths.size(); ++slot) {
            sf::SoundBuffer file;
            ASSERT_TRUE(file.loadFromFile(paths[slot])) << paths[slot];
            EXPECT_EQ(soundBanks.buffers[bank][slot].getSampleCount(), file.getSampleCount())
                << paths[slot];
        }
    }
}

TEST(SoundAssets, EverythingTheGameDecodesFitsInSixtyFourMegabytes) {
    // The game decodes every slot into its own buffer, the shared file twice.
    std::size_t bytes = 0;
    for (const std::string& path : allSlotPaths()) {
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(path)) << path;
        bytes += buffer.getSampleCount() * sizeof(sf::Int16);
    }
    EXPECT_LT(bytes, std::size_t{64} * 1024 * 1024);
}

// A click is a jump bigger than the music itself makes: the step from a
// track's last sample back to its first must be no larger than nine in ten of
// the track's own sample-to-sample steps.
TEST(SoundAssets, MusicTracksLoopWithoutAClick) {
    constexpr float longEnough = 20.f; // seconds; the story ladder jumps to 6.65
    for (const char* path : soundSlotPaths(BankMusic)) {
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(path)) << path;
        EXPECT_GT(buffer.getDuration().asSeconds(), longEnough) << path;
        for (unsigned channel = 0; channel < buffer.getChannelCount(); ++channel) {
            const std::vector<int> samples = channelOf(buffer, channel);
            ASSERT_GT(samples.size(), 2u) << path;
            std::vector<int> steps;
            for (std::size_t i = 1; i < samples.size(); ++i)
                steps.push_back(std::abs(samples[i] - samples[i - 1]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
            const int ordinaryStep = steps[steps.size() * 9 / 10];
            const int seam = std::abs(samples.front() - samples.back());
            EXPECT_LE(seam, ordinaryStep) << path << " channel " << channel;
        }
    }
}

TEST(SoundAssets, TwoRunsOfTheGeneratorWriteTheSameFiles) {
    const GeneratorRun first, second;
    ASSERT_TRUE(first.made && second.made);
    ASSERT_EQ(first.run(), 0);
    ASSERT_EQ(second.run(), 0);
    for (const std::string& path : allSlotPaths()) {
        const std::string bytes = readBytes(fs::path(first.dir) / path);
        EXPECT_FALSE(bytes.empty()) << path;
        EXPECT_TRUE(bytes == readBytes(fs::path(second.dir) / path)) << path << " differs";
    }
}
