#include "sound/SoundBanks.hpp"

namespace {

// clang-format off
const std::array<SoundBankId, BankCount> loadOrder = {
    BankMusicCues, BankMale, BankHits, BankMusic, BankAnnouncer,
    BankUi, BankArena, BankVantrix, BankTavoRenn, BankMirel};
// clang-format on

bool isMusicBank(SoundBankId bank) {
    return bank == BankMusicCues || bank == BankMusic;
}

void stopBank(SoundBankId bank) {
    for (sf::Sound& sound : soundBanks.sounds[bank])
        sound.stop();
}

} // namespace

SoundBanks soundBanks;

SoundBanks::SoundBanks() {
    loadSoundBanks(*this);
}

void loadSoundBanks(SoundBanks& banks) {
    banks.musicVolume = 80.f;
    banks.effectsVolume = 80.f;
    const sf::SoundBuffer bufferTemplate;
    const sf::Sound soundTemplate;
    for (const SoundBankId bank : loadOrder) {
        const std::vector<const char*>& paths = soundSlotPaths(bank);
        std::vector<sf::SoundBuffer>& buffers = banks.buffers[bank];
        std::vector<sf::Sound>& sounds = banks.sounds[bank];
        // Both vectors reach their final length before any sound is bound.
        for (std::size_t i = 0; i < paths.size(); ++i) {
            buffers.push_back(bufferTemplate);
            sounds.push_back(soundTemplate);
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            buffers[i].loadFromFile(paths[i]);
            sounds[i].setBuffer(buffers[i]);
        }
    }
}

void stopMusic() {
    stopBank(BankMusic);
}

void stopCueSounds() {
    stopBank(BankMusicCues);
}

void applyMusicVolume() {
    for (sf::Sound& sound : soundBanks.sounds[BankMusic])
        sound.setVolume(soundBanks.musicVolume);
}

void playSound(SoundBankId bank, int slot) {
    sf::Sound& sound = soundBanks.sounds[bank][slot];
    sound.setVolume(isMusicBank(bank) ? soundBanks.musicVolume : soundBanks.effectsVolume);
    sound.play();
}

void playMusic(int track, bool loop) {
    playSound(BankMusic, track);
    soundBanks.sounds[BankMusic][track].setLoop(loop);
}
