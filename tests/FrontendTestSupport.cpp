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
    : musicVolume(soundBanks.musicVolume), effectsVolume(soundBanks.effectsVolume) {
    for (const SoundBankId bank : banks)
        for (std::size_t slot = 0; slot < soundBanks.sounds[bank].size(); ++slot)
            slots.push_back(std::make_unique<SilentSlot>(bank, static_cast<int>(slot), 1.f));
}

AudibleBanks::~AudibleBanks() {
    slots.clear();
    soundBanks.musicVolume = musicVolume;
    soundBanks.effectsVolume = effectsVolume;
}

std::vector<int> playingSlots(SoundBankId bank) {
    std::vector<int> slots;
    for (std::size_t slot = 0; slot < soundBanks.sounds[bank].size(); ++slot)
        if (isPlaying(bank, static_cast<int>(slot)))
            slots.push_back(static_cast<int>(slot));
    return slots;
}
