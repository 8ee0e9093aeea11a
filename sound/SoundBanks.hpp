#pragma once

#include "sound/SoundSlots.hpp"

#include <SFML/Audio.hpp>
#include <array>
#include <thread>
#include <vector>

enum MusicCue { CueStartIntro = 0, CueEndIntro = 1, CuePresents = 2, CueSelector = 3 };

enum MusicTrack {
    TrackMainTheme = 0,
    TrackSelectorTheme = 1,
    TrackHistoryTheme = 2,
    TrackAshgarthTheme = 3,
    TrackVeldrogTheme = 4,
    TrackKessaaltarTheme = 5,
    TrackOstrahallTheme = 6,
    TrackVictoryTheme = 7,
    TrackDefeatTheme = 8,
    TrackTharnskeepTheme = 9
};

enum AnnouncerLine {
    LineExcellent = 0,
    LineVorrash = 1,
    LineFight = 2,
    LineKreshHer = 3,
    LineKreshHim = 4,
    LineDorsanPell = 5,
    LineDorsanPellWins = 6,
    LineBrusk = 7,
    LineBruskWins = 8,
    LineLaugh = 9,
    LineTavoRenn = 10,
    LineTavoRennWins = 11,
    LineOlwen = 12,
    LineOlwenWins = 13,
    LineVantrix = 14,
    LineVantrixWins = 15,
    LineMirelVasque = 16,
    LineMirelVasqueWins = 17,
    LineHyvrel = 18,
    LineHyvrelWins = 19
};

enum UiSound { UiMoveMain = 0, UiMoveOptions = 1, UiMoveSelector = 2, UiSkipIntro = 3 };

enum ArenaSound { ArenaClaps = 0, ArenaLoose = 1, ArenaVictory = 2 };

// Shared by BankTavoRenn and BankMirel.
enum VoiceSlot {
    VoiceHurt1 = 2,
    VoiceHurt2 = 3,
    VoiceHurt3 = 4,
    VoiceHurt4 = 5,
    VoiceSpecialLaunch = 6,
    VoiceSpecialImpact = 7,
    VoiceFemaleJump = 8
};

enum HitSound { HitBlock = 9 };

enum MaleVoiceSlot { MaleJump = 0, MaleHurt1 = 1, MaleHurt2 = 2, MaleHurt3 = 3, MaleHurt4 = 4 };

// When the construction decodes the sound files: before it returns, or on a core of its
// own while the caller goes on (the game's store, so that the start-up loads its pictures
// meanwhile). Either way a file that cannot be opened is reported during the construction,
// in load order, as loading it would.
enum class SoundDecoding { BeforeReturn, InBackground };

// Every sound of the game, decoded whole at start-up (the game's store from its static
// initialisation on) and played by bank and slot. The vectors never change length after
// construction: each sound points at its buffer by address.
struct SoundBanks {
    explicit SoundBanks(SoundDecoding decoding = SoundDecoding::BeforeReturn);
    ~SoundBanks();
    SoundBanks(const SoundBanks&) = delete;
    SoundBanks& operator=(const SoundBanks&) = delete;

    // Returns once every slot is loaded and bound; nothing may touch the slots before.
    void waitUntilLoaded();

    std::array<std::vector<sf::Sound>, BankCount> sounds;
    std::array<std::vector<sf::SoundBuffer>, BankCount> buffers;
    float musicVolume = 80.f;
    float effectsVolume = 80.f;
    std::thread decoder;
};

extern SoundBanks soundBanks;

void loadSoundBanks(SoundBanks& banks);
void stopMusic();
void stopCueSounds();
void applyMusicVolume();

// The play rule: the bank's volume first, then play. A slot that is still
// playing starts again from its beginning.
void playSound(SoundBankId bank, int slot);
// A music track: the play rule, then the loop flag.
void playMusic(int track, bool loop = true);
