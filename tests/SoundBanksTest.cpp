/*
 * Checks the sound store: the number of slots in each bank, the file path each slot loads, and how
 * the global soundBanks plays, stops and sets volumes through playSound, playMusic, stopMusic,
 * stopCueSounds and applyMusicVolume. Tests that play put a one-second generated tone into a slot
 * through the ToneSlots fixture, whose TearDown reloads each touched slot from its own file so
 * later tests see the game's buffers again. Tests of loading build fresh SoundBanks objects, one
 * of them in an empty working directory with SFML's error stream captured. They check that every
 * slot is tried once in load order and left silent, whether decoding ends before the constructor
 * returns or in the background.
 */
#include "sound/SoundBanks.hpp"

#include <SFML/System/Err.hpp>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct BankCase {
    SoundBankId bank;
    std::size_t slots;
    const char* folder;
};

// The slot counts add up to 76: 4 + 10 + 20 + 4 + 3 + 2 + 8 + 9 + 11 + 5. The order here is not
// the load order.
const BankCase banks[] = {
    {BankMusicCues, 4, "audio/musiccues/"},  {BankMusic, 10, "audio/music/"},
    {BankAnnouncer, 20, "audio/announcer/"}, {BankUi, 4, "audio/ui/"},
    {BankArena, 3, "audio/arenas/"},         {BankVantrix, 2, "audio/vantrix/"},
    {BankTavoRenn, 8, "audio/tavorenn/"},    {BankMirel, 9, "audio/mirel/"},
    {BankHits, 11, "audio/hitsounds/"},      {BankMale, 5, "audio/male/"},
};

// A short tone, so that a slot really plays whatever the asset tree holds.
// The slot's own file goes back in when the test ends, for the tests that follow.
class ToneSlots : public ::testing::Test {
  protected:
    // Reloads each toned slot from its own path in the global store, so the tests that follow play
    // the game's files again.
    void TearDown() override {
        for (const auto& [bank, slot] : toned_)
            soundBanks.buffers[bank][slot].loadFromFile(soundSlotPaths(bank)[slot]);
    }

    void loadTone(SoundBankId bank, int slot) {
        // The slot is recorded before the tone goes in, so TearDown restores it.
        toned_.emplace_back(bank, slot);
        loadToneInto(bank, slot);
    }

  private:
    std::vector<std::pair<SoundBankId, int>> toned_;
    static void loadToneInto(SoundBankId bank, int slot);
};

// One second of mono sound at 44100 Hz: a ramp from 0 to 29700 in steps of 300 that repeats every
// 100 samples, a 441 Hz tone below the Int16 limit.
void ToneSlots::loadToneInto(SoundBankId bank, int slot) {
    std::vector<sf::Int16> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>((i % 100) * 300);
    soundBanks.buffers[bank][slot].loadFromSamples(samples.data(), samples.size(), 1, 44100);
}

// Returns an empty string for a bank that is not in banks.
const char* folderOf(SoundBankId bank) {
    for (const BankCase& b : banks) {
        if (b.bank == bank) {
            return b.folder;
        }
    }
    return "";
}

// A slot's sound in the global store, for reading its status, volume and offset.
sf::Sound& slot(SoundBankId bank, int index) {
    return soundBanks.sounds[bank][index];
}

} // namespace

// Each bank must have as many sounds, buffers and paths as the table says, with 76 slots in all.
TEST(SoundBanks, EveryBankHasItsSlotsAndFolder) {
    std::size_t total = 0;
    for (const BankCase& b : banks) {
        SCOPED_TRACE(b.folder);
        ASSERT_EQ(soundBanks.sounds[b.bank].size(), b.slots);
        ASSERT_EQ(soundBanks.buffers[b.bank].size(), b.slots);
        ASSERT_EQ(soundSlotPaths(b.bank).size(), b.slots);
        total += b.slots;
        for (std::size_t i = 0; i < b.slots; ++i) {
            const std::string path = soundSlotPaths(b.bank)[i];
            // TavoRenn slots 6 and 7 and Mirel slots 6 and 7 load files from other folders, so
            // only the other slots must start with the bank's folder.
            const bool elsewhere =
                (b.bank == BankTavoRenn && i >= 6) || (b.bank == BankMirel && (i == 6 || i == 7));
            if (!elsewhere) {
                EXPECT_EQ(path.rfind(b.folder, 0), 0u) << path;
            }
            EXPECT_EQ(path.substr(path.size() - 4), ".ogg");
        }
    }
    EXPECT_EQ(total, 76u);
}

namespace {

// The test runs in a fresh empty directory, back home however it ends.
class EmptyWorkingDirectory {
  public:
    EmptyWorkingDirectory() {
        // Each step runs only if the previous one worked. entered is true only once the process is
        // inside the new directory.
        if (getcwd(home, sizeof home) && mkdtemp(scratch) && chdir(scratch) == 0) {
            entered = true;
        }
    }
    ~EmptyWorkingDirectory() {
        // The scratch directory is removed only after getting back home. rmdir removes it only if
        // the test left it empty.
        if (entered && chdir(home) == 0) {
            rmdir(scratch);
        }
    }
    EmptyWorkingDirectory(const EmptyWorkingDirectory&) = delete;
    EmptyWorkingDirectory& operator=(const EmptyWorkingDirectory&) = delete;

    bool entered = false;

  private:
    char home[PATH_MAX] = {};
    // mkdtemp replaces the XXXXXX in this buffer, so it must stay writable and keep room for the
    // whole template.
    char scratch[32] = "/tmp/gk-no-audio-XXXXXX";
};

// What the audio library prints on its error stream while this lives.
class CapturedErrors {
  public:
    // text is declared before saved, so its buffer exists when it is swapped into sf::err().
    CapturedErrors() : saved(sf::err().rdbuf(text.rdbuf())) {}
    ~CapturedErrors() { sf::err().rdbuf(saved); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    std::ostringstream text;

  private:
    std::streambuf* saved;
};

} // namespace

// Started where there is no "audio/" folder: every slot is tried once, bank
// by bank in load order, and the game goes on with silent slots. The messages
// come during the construction also when the decoding goes on in the background.
TEST(SoundBanks, WithoutAudioEverySlotIsTriedInLoadOrderAndStaysSilent) {
    // Both decoding modes must print the same messages and leave the same silent slots.
    for (const SoundDecoding decoding :
         {SoundDecoding::BeforeReturn, SoundDecoding::InBackground}) {
        SCOPED_TRACE(decoding == SoundDecoding::BeforeReturn ? "before return" : "in background");
        std::string printed;
        {
            // The objects are destroyed in reverse order: silent, then errors restores the stream,
            // then the working directory returns home.
            const EmptyWorkingDirectory nowhere;
            ASSERT_TRUE(nowhere.entered);
            const CapturedErrors errors;
            SoundBanks silent(decoding);
            // Read before waitUntilLoaded, so the messages must already be there when the
            // constructor returns, even in the background mode.
            printed = errors.text.str();
            silent.waitUntilLoaded();
            for (const BankCase& b : banks) {
                SCOPED_TRACE(b.folder);
                ASSERT_EQ(silent.sounds[b.bank].size(), b.slots);
                ASSERT_EQ(silent.buffers[b.bank].size(), b.slots);
                for (std::size_t i = 0; i < b.slots; ++i) {
                    EXPECT_EQ(silent.buffers[b.bank][i].getSampleCount(), 0u) << "slot " << i;
                    EXPECT_EQ(silent.sounds[b.bank][i].getBuffer(), &silent.buffers[b.bank][i]);
                }
            }
            EXPECT_EQ(silent.musicVolume, 80.f);
            EXPECT_EQ(silent.effectsVolume, 80.f);
            // Nothing more may appear after the construction, including while background decoding
            // ends.
            EXPECT_EQ(errors.text.str(), printed) << "printed after the construction";
        }

        std::size_t messages = 0;
        for (std::size_t at = printed.find("Failed to open"); at != std::string::npos;
             at = printed.find("Failed to open", at + 1)) {
            ++messages;
        }
        // One open failure per slot. Hit slots 7 and 8 share a path, but each slot is tried, so
        // the count is 76.
        EXPECT_EQ(messages, 76u);
        const SoundBankId loadOrder[] = {BankMusicCues, BankMale, BankHits,  BankMusic,
                                         BankAnnouncer, BankUi,   BankArena, BankVantrix,
                                         BankTavoRenn,  BankMirel};
        // Each path must be found after the one before it. Starting one past the last match lets
        // the second of the two identical hit paths find its own message.
        std::size_t at = 0;
        for (const SoundBankId bank : loadOrder) {
            for (const char* path : soundSlotPaths(bank)) {
                at = printed.find('"' + std::string(path) + '"', at);
                ASSERT_NE(at, std::string::npos) << path << " missing or out of order";
                ++at;
            }
        }
    }
}

// The store decoding in the background holds every file in its slot once it is done, and
// one destroyed while it still decodes ends cleanly.
TEST(SoundBanks, BackgroundDecodingFillsEverySlot) {
    // Captures errors for the whole test. A store that decodes every file may print nothing, not
    // even while the abandoned one is destroyed.
    const CapturedErrors errors;
    { const SoundBanks abandoned(SoundDecoding::InBackground); }
    SoundBanks background(SoundDecoding::InBackground);
    background.waitUntilLoaded();
    for (const BankCase& b : banks) {
        for (std::size_t i = 0; i < b.slots; ++i) {
            SCOPED_TRACE(soundSlotPaths(b.bank)[i]);
            sf::InputSoundFile file;
            // Each slot's file is opened directly to learn its real sample and channel counts.
            ASSERT_TRUE(file.openFromFile(soundSlotPaths(b.bank)[i]));
            const sf::SoundBuffer& buffer = background.buffers[b.bank][i];
            EXPECT_GT(buffer.getSampleCount(), 0u);
            EXPECT_EQ(buffer.getSampleCount(), file.getSampleCount());
            EXPECT_EQ(buffer.getChannelCount(), file.getChannelCount());
            EXPECT_EQ(background.sounds[b.bank][i].getBuffer(), &buffer);
        }
    }
    EXPECT_EQ(errors.text.str(), "");
}

// Names with a folder of their own are whole paths.
TEST(SoundBanks, EverySlotLoadsItsFileFromItsBankFolder) {
    struct FileCase {
        SoundBankId bank;
        std::vector<std::string> files;
    };
    const FileCase cases[] = {
        {BankMusicCues, {"startIntro.ogg", "endIntro.ogg", "presents.ogg", "selector.ogg"}},
        {BankMusic,
         {"mainTheme.ogg", "selectorTheme.ogg", "historyTheme.ogg", "ashgarthTheme.ogg",
          "veldrogTheme.ogg", "kessaaltarTheme.ogg", "ostrahallTheme.ogg", "victoryTheme.ogg",
          "defeatTheme.ogg", "tharnskeepTheme.ogg"}},
        {BankAnnouncer,
         {"excellent.ogg",   "vorrash.ogg",         "fight.ogg",          "kreshHer.ogg",
          "kreshHim.ogg",    "DorsanPell.ogg",      "DorsanPellWins.ogg", "Brusk.ogg",
          "BruskWins.ogg",   "laugh.ogg",           "TavoRenn.ogg",       "TavoRennWins.ogg",
          "Olwen.ogg",       "OlwenWins.ogg",       "Vantrix.ogg",        "VantrixWins.ogg",
          "MirelVasque.ogg", "MirelVasqueWins.ogg", "Hyvrel.ogg",         "HyvrelWins.ogg"}},
        {BankUi, {"moveMain.ogg", "moveOptions.ogg", "moveSelector.ogg", "skipIntro.ogg"}},
        {BankArena, {"clapsPublic.ogg", "loosePublic.ogg", "victoryPublic.ogg"}},
        {BankVantrix, {"beckonCall.ogg", "hookCall.ogg"}},
        {BankTavoRenn,
         {"gk1-00228.ogg", "gk1-00225.ogg", "gk1-00224.ogg", "gk1-00231.ogg", "gk1-00236.ogg",
          "gk1-00230.ogg", "audio/hitsounds/gk1-00250.ogg", "audio/hitsounds/gk1-00242.ogg"}},
        {BankMirel,
         {"gk1-00432.ogg", "gk1-00433.ogg", "gk1-00442.ogg", "gk1-00443.ogg", "gk1-00444.ogg",
          "gk1-00445.ogg", "audio/unused/gk1-00144.ogg", "audio/unused/gk1-00155.ogg",
          "gk1-00437.ogg"}},
        {BankHits,
         {"gk1-00131.ogg", "gk1-00054.ogg", "gk1-00055.ogg", "gk1-00056.ogg", "gk1-00058.ogg",
          "gk1-00059.ogg", "gk1-00060.ogg", "gk1-00061.ogg", "gk1-00061.ogg", "gk1-00325.ogg",
          "gk1-90059.ogg"}},
        {BankMale,
         {"gk1-00215.ogg", "gk1-00201.ogg", "gk1-00204.ogg", "gk1-00203.ogg", "gk1-00206.ogg"}},
    };
    // A name without '/' gets the bank's folder in front, so "fight.ogg" expects
    // "audio/announcer/fight.ogg". A name with '/' must be the whole path.
    for (const FileCase& c : cases) {
        const std::string folder = folderOf(c.bank);
        const std::vector<const char*>& paths = soundSlotPaths(c.bank);
        ASSERT_EQ(paths.size(), c.files.size()) << folder;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::string& file = c.files[i];
            const std::string expected = file.find('/') == std::string::npos ? folder + file : file;
            EXPECT_EQ(paths[i], expected) << folder << " slot " << i;
        }
    }
}

TEST(SoundBanks, SlotsThatTheGamePlaysByNameHaveTheirFiles) {
    struct SlotCase {
        SoundBankId bank;
        int slot;
        const char* path;
    };
    // The named slot constants must lead to these files. Hit slots 3 and 10 are given by number,
    // and VoiceSpecialLaunch and VoiceSpecialImpact lead to different files in the TavoRenn and
    // Mirel banks.
    const SlotCase cases[] = {
        {BankMusicCues, CueStartIntro, "audio/musiccues/startIntro.ogg"},
        {BankMusicCues, CuePresents, "audio/musiccues/presents.ogg"},
        {BankMusic, TrackMainTheme, "audio/music/mainTheme.ogg"},
        {BankMusic, TrackHistoryTheme, "audio/music/historyTheme.ogg"},
        {BankMusic, TrackVeldrogTheme, "audio/music/veldrogTheme.ogg"},
        {BankMusic, TrackKessaaltarTheme, "audio/music/kessaaltarTheme.ogg"},
        {BankMusic, TrackTharnskeepTheme, "audio/music/tharnskeepTheme.ogg"},
        {BankAnnouncer, LineFight, "audio/announcer/fight.ogg"},
        {BankAnnouncer, LineKreshHer, "audio/announcer/kreshHer.ogg"},
        {BankAnnouncer, LineDorsanPellWins, "audio/announcer/DorsanPellWins.ogg"},
        {BankAnnouncer, LineMirelVasque, "audio/announcer/MirelVasque.ogg"},
        {BankAnnouncer, LineHyvrelWins, "audio/announcer/HyvrelWins.ogg"},
        {BankUi, UiSkipIntro, "audio/ui/skipIntro.ogg"},
        {BankArena, ArenaLoose, "audio/arenas/loosePublic.ogg"},
        {BankTavoRenn, VoiceHurt4, "audio/tavorenn/gk1-00230.ogg"},
        {BankTavoRenn, VoiceSpecialLaunch, "audio/hitsounds/gk1-00250.ogg"},
        {BankTavoRenn, VoiceSpecialImpact, "audio/hitsounds/gk1-00242.ogg"},
        {BankMirel, VoiceSpecialLaunch, "audio/unused/gk1-00144.ogg"},
        {BankMirel, VoiceSpecialImpact, "audio/unused/gk1-00155.ogg"},
        {BankMirel, VoiceFemaleJump, "audio/mirel/gk1-00437.ogg"},
        {BankHits, 3, "audio/hitsounds/gk1-00056.ogg"},
        {BankHits, HitBlock, "audio/hitsounds/gk1-00325.ogg"},
        {BankHits, 10, "audio/hitsounds/gk1-90059.ogg"},
        {BankMale, MaleJump, "audio/male/gk1-00215.ogg"},
        {BankMale, MaleHurt2, "audio/male/gk1-00204.ogg"},
        {BankMale, MaleHurt4, "audio/male/gk1-00206.ogg"},
    };
    for (const SlotCase& c : cases)
        EXPECT_STREQ(soundSlotPaths(c.bank)[c.slot], c.path);
}

// 76 slots hold 75 distinct paths, because hit slots 7 and 8 name the same file. They still get
// two separate buffers.
TEST(SoundBanks, SeventySixSlotsFromSeventyFiveFiles) {
    std::set<std::string> files;
    for (const BankCase& b : banks)
        for (const char* path : soundSlotPaths(b.bank))
            files.insert(path);
    EXPECT_EQ(files.size(), 75u);
    EXPECT_STREQ(soundSlotPaths(BankHits)[7], soundSlotPaths(BankHits)[8]);
    EXPECT_NE(&soundBanks.buffers[BankHits][7], &soundBanks.buffers[BankHits][8]);
}

// Every sound in the global store is bound to the buffer of its own slot, the shared hit file
// included.
TEST(SoundBanks, EverySoundPlaysTheBufferOfItsOwnSlot) {
    for (const BankCase& b : banks)
        for (std::size_t i = 0; i < b.slots; ++i)
            EXPECT_EQ(soundBanks.sounds[b.bank][i].getBuffer(), &soundBanks.buffers[b.bank][i])
                << b.folder << " slot " << i;
}

// The two slots that share a file play at the same time, because each has its own sound and
// buffer.
TEST_F(ToneSlots, HitSlotsSevenAndEightSoundTogether) {
    loadTone(BankHits, 7);
    loadTone(BankHits, 8);
    playSound(BankHits, 7);
    playSound(BankHits, 8);
    EXPECT_EQ(slot(BankHits, 7).getStatus(), sf::Sound::Playing);
    EXPECT_EQ(slot(BankHits, 8).getStatus(), sf::Sound::Playing);
    // Stopped by hand so that no sound plays on into the next test.
    slot(BankHits, 7).stop();
    slot(BankHits, 8).stop();
}

// stopMusic touches only the music bank and stopCueSounds only the cue bank. The UI sound plays
// through both calls.
TEST_F(ToneSlots, StopMusicAndStopCueSoundsStopOnlyTheirBank) {
    loadTone(BankMusic, TrackMainTheme);
    loadTone(BankMusicCues, CueStartIntro);
    loadTone(BankUi, UiMoveMain);
    playMusic(TrackMainTheme);
    playSound(BankMusicCues, CueStartIntro);
    playSound(BankUi, UiMoveMain);

    stopMusic();
    EXPECT_EQ(slot(BankMusic, TrackMainTheme).getStatus(), sf::Sound::Stopped);
    EXPECT_EQ(slot(BankMusicCues, CueStartIntro).getStatus(), sf::Sound::Playing);
    EXPECT_EQ(slot(BankUi, UiMoveMain).getStatus(), sf::Sound::Playing);

    stopCueSounds();
    EXPECT_EQ(slot(BankMusicCues, CueStartIntro).getStatus(), sf::Sound::Stopped);
    EXPECT_EQ(slot(BankUi, UiMoveMain).getStatus(), sf::Sound::Playing);

    // Stopping what is already stopped changes nothing.
    stopMusic();
    stopCueSounds();
    EXPECT_EQ(slot(BankMusic, TrackMainTheme).getStatus(), sf::Sound::Stopped);
    EXPECT_EQ(slot(BankMusicCues, CueStartIntro).getStatus(), sf::Sound::Stopped);
    slot(BankUi, UiMoveMain).stop();
}

TEST_F(ToneSlots, PlayRuleTakesTheVolumeOfTheBank) {
    // The defaults are saved and checked, then restored at the end, so later tests get 80 again.
    const float music = soundBanks.musicVolume;
    const float effects = soundBanks.effectsVolume;
    EXPECT_FLOAT_EQ(music, 80.f);
    EXPECT_FLOAT_EQ(effects, 80.f);

    soundBanks.musicVolume = 40.f;
    soundBanks.effectsVolume = 60.f;
    // Only the selector theme gets a tone, because only its status is checked. The other slots
    // only need their volume and loop flag checked.
    loadTone(BankMusic, TrackSelectorTheme);
    playMusic(TrackSelectorTheme);
    playSound(BankMusicCues, CuePresents);
    playSound(BankAnnouncer, LineFight);
    // A false second argument plays the track once instead of looping.
    playMusic(TrackHistoryTheme, false);
    EXPECT_FLOAT_EQ(slot(BankMusic, TrackSelectorTheme).getVolume(), 40.f);
    EXPECT_TRUE(slot(BankMusic, TrackSelectorTheme).getLoop());
    EXPECT_FALSE(slot(BankMusic, TrackHistoryTheme).getLoop());
    EXPECT_FLOAT_EQ(slot(BankMusicCues, CuePresents).getVolume(), 40.f);
    EXPECT_FLOAT_EQ(slot(BankAnnouncer, LineFight).getVolume(), 60.f);

    // A lower music volume reaches the playing track at once, but not a cue.
    soundBanks.musicVolume = 20.f;
    // Every music track takes the new volume, the playing one without stopping. The cue keeps the
    // 40 it started with.
    applyMusicVolume();
    for (const sf::Sound& track : soundBanks.sounds[BankMusic])
        EXPECT_FLOAT_EQ(track.getVolume(), 20.f);
    EXPECT_EQ(slot(BankMusic, TrackSelectorTheme).getStatus(), sf::Sound::Playing);
    EXPECT_FLOAT_EQ(slot(BankMusicCues, CuePresents).getVolume(), 40.f);

    stopMusic();
    stopCueSounds();
    soundBanks.musicVolume = music;
    soundBanks.effectsVolume = effects;
}

// A one-second tone is moved to 700 ms. Playing it again must start it over, below 500 ms, instead
// of going on from there.
TEST_F(ToneSlots, PlayingASlotAgainRestartsIt) {
    loadTone(BankUi, UiMoveOptions);
    playSound(BankUi, UiMoveOptions);
    slot(BankUi, UiMoveOptions).setPlayingOffset(sf::milliseconds(700));
    playSound(BankUi, UiMoveOptions);
    EXPECT_EQ(slot(BankUi, UiMoveOptions).getStatus(), sf::Sound::Playing);
    EXPECT_LT(slot(BankUi, UiMoveOptions).getPlayingOffset(), sf::milliseconds(500));
    slot(BankUi, UiMoveOptions).stop();
}
