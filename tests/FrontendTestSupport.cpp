/*
 * Supplies the front-end tests with shared SFML objects, scoped guards over global state and a
 * frame-rate check. testWindow and testTextures build one window and one texture array on their
 * first call and hand out the same ones for the rest of the run. AudibleBanks rebinds the named
 * sound banks to silence, and SavedBindings records the key bindings and facing words. Each guard
 * puts back what it changed in its destructor, so it must live as long as the code that relies on
 * it. expectFrameLimit times frames drawn into the shared window against one game speed's limit.
 */
#include "FrontendTestSupport.hpp"

#include "frontend/MenuSheetCells.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

sf::Event keyRelease(sf::Keyboard::Key key) {
    sf::Event event;
    event.type = sf::Event::KeyReleased;
    // No modifier keys: alt, control, shift and system are all false.
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

sf::RenderWindow& testWindow() {
    // Built on the first call and kept for the run, so every test draws into this one window.
    static sf::RenderWindow window(sf::VideoMode(1024, 768, 32), "front end test",
                                   sf::Style::Resize | sf::Style::Close);
    return window;
}

sf::Texture* testTextures() {
    // Default-constructed, hence empty, textures, one per shared slot; the pointer is to the
    // first.
    static std::array<sf::Texture, SharedTextureCount> textures;
    return textures.data();
}

GameAssets::GameAssets() {
    font.loadFromFile("resources/Fuente/grimmorKrastle1.ttf");
    menus =
        std::make_unique<PackedSheet>(textures[TextureMenus], "resources/Sprites/Varios/Menus.png",
                                      std::vector{menuKeyColour, sheetKeyColour}, menuSheetCells());
    bios = std::make_unique<PackedSheet>(textures[TextureBios], "resources/Sprites/Varios/Bios.png",
                                         std::vector{menuKeyColour},
                                         std::vector<sf::IntRect>{wholePicture});
    endings = std::make_unique<PackedSheet>(
        textures[TextureEndings], "resources/Sprites/Varios/Endings.png", std::vector<sf::Color>{},
        std::vector<sf::IntRect>{wholePicture});
    loadSheetTexture(textures[TextureIcon], "resources/Imagenes/Menus/icon.png");
    // A draw never waits for a sheet: the game has them all before its first frame.
    menus->finish();
    bios->finish();
    endings->finish();
}

AudibleBanks::AudibleBanks(std::vector<SoundBankId> banks)
    : banks(std::move(banks)), musicVolume(soundBanks.musicVolume),
      effectsVolume(soundBanks.effectsVolume) {
    // Sixty seconds of zeros at 8000 Hz, 480000 mono samples, so a started sound stays Playing
    // long after any test has checked it.
    const unsigned int rate = 8000;
    const std::vector<sf::Int16> samples(60 * rate, 0);
    silence.loadFromSamples(samples.data(), samples.size(), 1, rate);
    // this-> names the member: the parameter of the same name was moved from.
    for (const SoundBankId bank : this->banks)
        for (sf::Sound& sound : soundBanks.sounds[bank]) {
            // Stopped before rebinding, so no slot goes on playing its old buffer.
            sound.stop();
            sound.setBuffer(silence);
        }
}

AudibleBanks::~AudibleBanks() {
    for (const SoundBankId bank : banks)
        for (std::size_t slot = 0; slot < soundBanks.sounds[bank].size(); ++slot) {
            soundBanks.sounds[bank][slot].stop();
            soundBanks.sounds[bank][slot].setBuffer(soundBanks.buffers[bank][slot]);
        }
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

namespace {

struct FrameSeconds {
    double shortest;
    double average;
};

// A frame delayed on a loaded machine after the limiter's clock restarts makes the next one
// look short by as much; over many frames the delays cancel out.
FrameSeconds frameSeconds(const std::function<void()>& drawFrame) {
    sf::RenderWindow& window = testWindow();
    // One untimed frame first, so the first timed interval starts from a displayed frame.
    drawFrame();
    window.display();
    const int frames = 40;
    // One second is a starting bound that any real frame undercuts.
    double shortest = 1.0;
    const auto first = std::chrono::steady_clock::now();
    auto last = first;
    for (int i = 0; i < frames; ++i) {
        drawFrame();
        window.display();
        const auto now = std::chrono::steady_clock::now();
        shortest = std::min(shortest, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return {shortest, std::chrono::duration<double>(last - first).count() / frames};
}

// The next slower limit of the game speeds, below the slowest a margin of its own.
int nextSlowerLimit(int limit) {
    // For 144 it gives 100 and for 45 it gives 30; 30 and any value not in the list give
    // themselves back.
    const int limits[] = {30, 45, 60, 100, 144};
    for (int i = 1; i < 5; ++i)
        if (limits[i] == limit)
            return limits[i - 1];
    return limit;
}

} // namespace

void expectFrameLimit(const std::function<void()>& drawFrame, int limit) {
    const FrameSeconds seconds = frameSeconds(drawFrame);
    // The 0.9 leaves a tenth of slack: at 144 the average must be at least 6.25 ms, while the
    // shortest must be under 10 ms, the frame of the next slower limit, 100.
    EXPECT_GE(seconds.average, 0.9 / limit) << "frames come faster than " << limit << " a second";
    // A loaded machine only makes frames longer: the shortest tells the limit from a slower one.
    EXPECT_LT(seconds.shortest, 1.0 / nextSlowerLimit(limit))
        << "frames come no faster than " << nextSlowerLimit(limit) << " a second";
}

SavedBindings::SavedBindings() {
    // Each row is copied by value through keyBinding, which the destructor writes back through.
    for (int row = 0; row < BindingCount; ++row)
        bindings[row] = keyBinding(row);
    // Order p1 back, p1 forward, p2 back, p2 forward, the order the destructor reads them back in.
    facing = {p1FacingBackKey, p1FacingForwardKey, p2FacingBackKey, p2FacingForwardKey};
}

SavedBindings::~SavedBindings() {
    for (int row = 0; row < BindingCount; ++row)
        keyBinding(row) = bindings[row];
    p1FacingBackKey = facing[0];
    p1FacingForwardKey = facing[1];
    p2FacingBackKey = facing[2];
    p2FacingForwardKey = facing[3];
}
