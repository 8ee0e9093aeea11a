#include "sound/SoundBanks.hpp"

#include <algorithm>
#include <atomic>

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

// A slot's buffer and sound, and whether its file opens.
struct SlotLoad {
    sf::SoundBuffer* buffer;
    sf::Sound* sound;
    const char* path;
    bool opens;
};

// Opening is what fails for a missing or unreadable file, with the same message as
// loadFromFile would print; opening costs little beside decoding.
bool opensAsSound(const char* path) {
    sf::InputSoundFile file;
    return file.openFromFile(path);
}

// Gives every bank its slots and opens each slot's file, in load order.
std::vector<SlotLoad> openSlots(SoundBanks& banks) {
    banks.musicVolume = 80.f;
    banks.effectsVolume = 80.f;
    const sf::SoundBuffer bufferTemplate;
    const sf::Sound soundTemplate;
    std::vector<SlotLoad> slots;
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
            slots.push_back({&buffers[i], &sounds[i], paths[i], opensAsSound(paths[i])});
        }
    }
    return slots;
}

void decodeSlot(const SlotLoad& slot) {
    if (slot.opens) {
        slot.buffer->loadFromFile(slot.path);
    }
    slot.sound->setBuffer(*slot.buffer);
}

// A file that did not open stays an empty buffer; its sound is bound to it all the same.
// Each slot is its own file and buffer, so several cores share them: one alone would take
// longer than the start-up's pictures.
void decodeSlots(const std::vector<SlotLoad>& slots) {
    std::atomic<std::size_t> next{0};
    const auto decodeRest = [&] {
        for (std::size_t i = next++; i < slots.size(); i = next++)
            decodeSlot(slots[i]);
    };
    std::vector<std::thread> helpers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 1; i < std::min(cores, 4u); ++i)
        helpers.emplace_back(decodeRest);
    decodeRest();
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

SoundBanks soundBanks(SoundDecoding::InBackground);

SoundBanks::SoundBanks(SoundDecoding decoding) {
    if (decoding == SoundDecoding::BeforeReturn) {
        loadSoundBanks(*this);
    } else {
        decoder = std::thread(decodeSlots, openSlots(*this));
    }
}

SoundBanks::~SoundBanks() {
    waitUntilLoaded();
}

void SoundBanks::waitUntilLoaded() {
    if (decoder.joinable()) {
        decoder.join();
    }
}

void loadSoundBanks(SoundBanks& banks) {
    decodeSlots(openSlots(banks));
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
