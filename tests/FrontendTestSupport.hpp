#pragma once

#include "SoundProbe.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
#include "sound/Settings.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics.hpp>
#include <array>
#include <functional>
#include <vector>

// One key-release event, as the frame loop hands it on.
sf::Event keyRelease(sf::Keyboard::Key key);

// A window under the virtual display, shared by every front-end test.
sf::RenderWindow& testWindow();

// Empty sheets in the slots of the shared texture array.
sf::Texture* testTextures();

// The shared sheets and the font, loaded as the program entry loads them.
struct GameAssets {
    GameAssets();

    sf::Font font;
    std::array<sf::Texture, SharedTextureCount> textures;
    // Packed as the game packs them, their handles in the menus, biographies and endings slots.
    std::unique_ptr<PackedSheet> menus;
    std::unique_ptr<PackedSheet> bios;
    std::unique_ptr<PackedSheet> endings;
};

// Binds every slot of the named banks to one long silence, so that a test can
// see which sounds play whatever the audio files hold and however slowly the
// machine runs; the slots' own buffers and both volumes come back at the end
// of the scope.
class AudibleBanks {
  public:
    explicit AudibleBanks(std::vector<SoundBankId> banks);
    ~AudibleBanks();
    AudibleBanks(const AudibleBanks&) = delete;
    AudibleBanks& operator=(const AudibleBanks&) = delete;

  private:
    std::vector<SoundBankId> banks;
    sf::SoundBuffer silence;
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
