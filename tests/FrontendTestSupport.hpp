#pragma once

#include "FightHarness.hpp" // isPlaying, stopAllSounds
#include "SilentSlot.hpp"
#include "sound/Settings.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics.hpp>
#include <array>
#include <functional>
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

// The sixteen bindings and four facing words as found, put back at the end of the scope.
struct SavedBindings {
    SavedBindings();
    ~SavedBindings();

    std::array<int, BindingCount> bindings;
    std::array<int, 4> facing;
};

// The slots of a bank that are playing now.
std::vector<int> playingSlots(SoundBankId bank);

// Expects the test window to be held to one of the game speeds' frame limits
// while it draws and displays frames. The limit sets the floor of the shortest
// frame; a busy machine only makes frames longer, never shorter.
void expectFrameLimit(const std::function<void()>& drawFrame, int limit);
