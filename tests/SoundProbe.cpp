#include "SoundProbe.hpp"

bool isPlaying(SoundBankId bank, int slot) {
    return soundBanks.sounds[bank][slot].getStatus() == sf::Sound::Playing;
}

void stopAllSounds() {
    for (std::vector<sf::Sound>& bank : soundBanks.sounds)
        for (sf::Sound& sound : bank)
            sound.stop();
}
