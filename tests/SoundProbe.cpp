#include "SoundProbe.hpp"

#include <gtest/gtest.h>

namespace {

// The game's store decodes its sounds in the background; the tests start once it is done.
class SoundBanksLoaded : public ::testing::Environment {
  public:
    void SetUp() override { soundBanks.waitUntilLoaded(); }
};

::testing::Environment* const soundBanksLoaded =
    ::testing::AddGlobalTestEnvironment(new SoundBanksLoaded);

} // namespace

bool isPlaying(SoundBankId bank, int slot) {
    return soundBanks.sounds[bank][slot].getStatus() == sf::Sound::Playing;
}

void stopAllSounds() {
    for (std::vector<sf::Sound>& bank : soundBanks.sounds)
        for (sf::Sound& sound : bank)
            sound.stop();
}
