#include "FrontendTestSupport.hpp"

#include "frontend/SharedTextures.hpp"

sf::Event keyRelease(sf::Keyboard::Key key) {
    sf::Event event;
    event.type = sf::Event::KeyReleased;
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

sf::RenderWindow& testWindow() {
    static sf::RenderWindow window(sf::VideoMode(1024, 768, 32), "front end test",
                                   sf::Style::Resize | sf::Style::Close);
    return window;
}

sf::Texture* testTextures() {
    static std::array<sf::Texture, SharedTextureCount> textures;
    return textures.data();
}

AudibleBanks::AudibleBanks(std::vector<SoundBankId> banks)
    : banks(std::move(banks)), musicVolume(soundBanks.musicVolume),
      effectsVolume(soundBanks.effectsVolume) {
    const std::vector<sf::Int16> silence(44100, 0);
    for (const SoundBankId bank : this->banks) {
        saved.push_back(soundBanks.buffers[bank]);
        for (sf::SoundBuffer& buffer : soundBanks.buffers[bank])
            buffer.loadFromSamples(silence.data(), silence.size(), 1, 44100);
    }
}

AudibleBanks::~AudibleBanks() {
    stopAllSounds();
    // Assigning a buffer detaches its sounds, so each is bound again.
    for (std::size_t i = 0; i < banks.size(); ++i)
        for (std::size_t slot = 0; slot < saved[i].size(); ++slot) {
            soundBanks.buffers[banks[i]][slot] = saved[i][slot];
            soundBanks.sounds[banks[i]][slot].setBuffer(soundBanks.buffers[banks[i]][slot]);
        }
    soundBanks.musicVolume = musicVolume;
    soundBanks.effectsVolume = effectsVolume;
}

bool isPlaying(SoundBankId bank, int slot) {
    return soundBanks.sounds[bank][slot].getStatus() == sf::Sound::Playing;
}

std::vector<int> playingSlots(SoundBankId bank) {
    std::vector<int> slots;
    for (std::size_t slot = 0; slot < soundBanks.sounds[bank].size(); ++slot)
        if (isPlaying(bank, static_cast<int>(slot)))
            slots.push_back(static_cast<int>(slot));
    return slots;
}

void stopAllSounds() {
    for (std::vector<sf::Sound>& bank : soundBanks.sounds)
        for (sf::Sound& sound : bank)
            sound.stop();
}
