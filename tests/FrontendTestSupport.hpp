#pragma once

#include "SilentSlot.hpp"
#include "SoundProbe.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics.hpp>
#include <array>
#include <memory>
#include <vector>

// One key-release event, as the frame loop hands it on.
sf::Event keyRelease(sf::Keyboard::Key key);

// A window under the virtual display, shared by every front-end test.
sf::RenderWindow& testWindow();

// Empty sheets in the slots of the shared texture array.
sf::Texture* testTextures();

// Binds every slot of the named banks to a second of silence, so that a test
// can see which sounds play whatever the audio files hold; the sounds and both
// volumes are restored at the end of the scope.
class AudibleBanks {
  public:
    explicit AudibleBanks(std::vector<SoundBankId> banks);
    ~AudibleBanks();
    AudibleBanks(const AudibleBanks&) = delete;
    AudibleBanks& operator=(const AudibleBanks&) = delete;

  private:
    std::vector<std::unique_ptr<SilentSlot>> slots;
    float musicVolume;
    float effectsVolume;
};

// The slots of a bank that are playing now.
std::vector<int> playingSlots(SoundBankId bank);
