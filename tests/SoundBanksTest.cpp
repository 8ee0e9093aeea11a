#include "sound/SoundBanks.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

struct BankCase {
    SoundBankId bank;
    std::size_t slots;
    const char* folder;
};

const BankCase banks[] = {
    {BankMusicCues, 4, "audio/musiccues/"},  {BankMusic, 10, "audio/music/"},
    {BankAnnouncer, 20, "audio/announcer/"}, {BankUi, 4, "audio/ui/"},
    {BankArena, 3, "audio/arenas/"},         {BankVantrix, 2, "audio/vantrix/"},
    {BankTavoRenn, 8, "audio/tavorenn/"},    {BankMirel, 9, "audio/mirel/"},
    {BankHits, 11, "audio/hitsounds/"},      {BankMale, 5, "audio/male/"},
};

// A short tone, so that a slot really plays whatever the asset tree holds.
void loadTone(SoundBankId bank, int slot) {
    std::vector<sf::Int16> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>((i % 100) * 300);
    soundBanks.buffers[bank][slot].loadFromSamples(samples.data(), samples.size(), 1, 44100);
}

sf::Sound& slot(SoundBankId bank, int index) {
    return soundBanks.sounds[bank][index];
}

} // namespace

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

TEST(SoundBanks, SlotsThatTheGamePlaysByNameHaveTheirFiles) {
    struct SlotCase {
        SoundBankId bank;
        int slot;
        const char* path;
    };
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

TEST(SoundBanks, SeventySixSlotsFromSeventyFiveFiles) {
    std::set<std::string> files;
    for (const BankCase& b : banks)
        for (const char* path : soundSlotPaths(b.bank))
            files.insert(path);
    EXPECT_EQ(files.size(), 75u);
    EXPECT_STREQ(soundSlotPaths(BankHits)[7], soundSlotPaths(BankHits)[8]);
    EXPECT_NE(&soundBanks.buffers[BankHits][7], &soundBanks.buffers[BankHits][8]);
}

TEST(SoundBanks, EverySoundPlaysTheBufferOfItsOwnSlot) {
    for (const BankCase& b : banks)
        for (std::size_t i = 0; i < b.slots; ++i)
            EXPECT_EQ(soundBanks.sounds[b.bank][i].getBuffer(), &soundBanks.buffers[b.bank][i])
                << b.folder << " slot " << i;
}

TEST(SoundBanks, HitSlotsSevenAndEightSoundTogether) {
    loadTone(BankHits, 7);
    loadTone(BankHits, 8);
    playSound(BankHits, 7);
    playSound(BankHits, 8);
    EXPECT_EQ(slot(BankHits, 7).getStatus(), sf::Sound::Playing);
    EXPECT_EQ(slot(BankHits, 8).getStatus(), sf::Sound::Playing);
    slot(BankHits, 7).stop();
    slot(BankHits, 8).stop();
}

TEST(SoundBanks, StopMusicAndStopCueSoundsStopOnlyTheirBank) {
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

TEST(SoundBanks, PlayRuleTakesTheVolumeOfTheBank) {
    const float music = soundBanks.musicVolume;
    const float effects = soundBanks.effectsVolume;
    EXPECT_FLOAT_EQ(music, 80.f);
    EXPECT_FLOAT_EQ(effects, 80.f);

    soundBanks.musicVolume = 40.f;
    soundBanks.effectsVolume = 60.f;
    loadTone(BankMusic, TrackSelectorTheme);
    playMusic(TrackSelectorTheme);
    playSound(BankMusicCues, CuePresents);
    playSound(BankAnnouncer, LineFight);
    playMusic(TrackHistoryTheme, false);
    EXPECT_FLOAT_EQ(slot(BankMusic, TrackSelectorTheme).getVolume(), 40.f);
    EXPECT_TRUE(slot(BankMusic, TrackSelectorTheme).getLoop());
    EXPECT_FALSE(slot(BankMusic, TrackHistoryTheme).getLoop());
    EXPECT_FLOAT_EQ(slot(BankMusicCues, CuePresents).getVolume(), 40.f);
    EXPECT_FLOAT_EQ(slot(BankAnnouncer, LineFight).getVolume(), 60.f);

    // A lower music volume reaches the playing track at once, but not a cue.
    soundBanks.musicVolume = 20.f;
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

TEST(SoundBanks, PlayingASlotAgainRestartsIt) {
    loadTone(BankUi, UiMoveOptions);
    playSound(BankUi, UiMoveOptions);
    slot(BankUi, UiMoveOptions).setPlayingOffset(sf::milliseconds(700));
    playSound(BankUi, UiMoveOptions);
    EXPECT_EQ(slot(BankUi, UiMoveOptions).getStatus(), sf::Sound::Playing);
    EXPECT_LT(slot(BankUi, UiMoveOptions).getPlayingOffset(), sf::milliseconds(500));
    slot(BankUi, UiMoveOptions).stop();
}
