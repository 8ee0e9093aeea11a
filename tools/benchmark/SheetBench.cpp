// The two references of the start-up benchmark, and the game's own sheet loader alone,
// over the pictures the game loads before its first frame, in the game's order.
// Usage: sheet-bench straightforward|floor|fast  (from the build directory)
// Prints the seconds taken and the bytes the textures hold.
#include "fighters/roster/RosterBuilder.hpp"
#include "graphics/PngDecoder.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics.hpp>
#include <SFML/Window/Context.hpp>
#include <chrono>
#include <cstring>
#include <iostream>
#include <list>

namespace {

struct SheetLoad {
    std::string path;
    std::vector<sf::Color> keys;
};

const std::string menus = "resources/Sprites/Varios/Menus.png";
const std::string special = "resources/Sprites/Personajes/Special.png";

std::vector<SheetLoad> startupLoads() {
    std::vector<SheetLoad> loads = {
        {"resources/Imagenes/Menus/icon.png", {}},
        {menus, {menuKeyColour, sheetKeyColour}},
        {"resources/Sprites/Varios/Bios.png", {menuKeyColour}},
        {"resources/Sprites/Varios/Endings.png", {}},
        // The three blood effects and the two special attacks.
        {menus, {sheetKeyColour}},
        {menus, {sheetKeyColour}},
        {menus, {sheetKeyColour}},
        {special, {sheetKeyColour}},
        {special, {sheetKeyColour}},
    };
    // Then the four fighters, in the order the fight manager builds them.
    for (const RosterData* fighter :
         {&tavoRennRoster(), &vantrixRoster(), &mirelVasqueRoster(), &dorsanPellRoster()}) {
        loads.push_back({fighter->sheetA, {sheetKeyColour}});
        loads.push_back({fighter->sheetB, {sheetKeyColour}});
    }
    return loads;
}

void loadStraightforward(sf::Texture& texture, const SheetLoad& load) {
    sf::Image image;
    image.loadFromFile(load.path);
    for (const sf::Color& key : load.keys) {
        image.createMaskFromColor(key, 0);
    }
    texture.loadFromImage(image);
}

sf::Vector2u pictureSize(const std::string& path) {
    const PngRowReader reader(path);
    return {reader.width(), reader.height()};
}

// Makes textures of the pictures' sizes from pixels already in memory: what the
// uploads alone cost, with no file and no decoding.
double floorSeconds(const std::vector<SheetLoad>& loads, std::list<sf::Texture>& textures) {
    std::vector<sf::Vector2u> sizes;
    std::size_t largest = 0;
    for (const SheetLoad& load : loads) {
        sizes.push_back(pictureSize(load.path));
        largest = std::max(largest, std::size_t(sizes.back().x) * sizes.back().y * 4);
    }
    std::vector<sf::Uint8> pixels(largest);
    std::memset(pixels.data(), 0x5a, pixels.size());
    const auto start = std::chrono::steady_clock::now();
    for (const sf::Vector2u& size : sizes) {
        textures.emplace_back();
        if (textures.back().create(size.x, size.y)) {
            textures.back().update(pixels.data());
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double loadSeconds(const std::string& mode, const std::vector<SheetLoad>& loads,
                   std::list<sf::Texture>& textures) {
    const auto start = std::chrono::steady_clock::now();
    for (const SheetLoad& load : loads) {
        textures.emplace_back();
        if (mode == "fast") {
            loadSheetTexture(textures.back(), load.path, load.keys);
        } else {
            loadStraightforward(textures.back(), load);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "straightforward" && mode != "floor" && mode != "fast") {
        std::cerr << "usage: sheet-bench straightforward|floor|fast\n";
        return 2;
    }
    // The game's sounds decode in the background: not while the sheets are timed.
    soundBanks.waitUntilLoaded();
    const sf::Context context;
    const std::vector<SheetLoad> loads = startupLoads();
    std::list<sf::Texture> textures;
    const double seconds =
        mode == "floor" ? floorSeconds(loads, textures) : loadSeconds(mode, loads, textures);
    std::size_t bytes = 0;
    for (const sf::Texture& texture : textures) {
        bytes += std::size_t(texture.getSize().x) * texture.getSize().y * 4;
    }
    std::cout << "seconds " << seconds << " textureBytes " << bytes << "\n";
    return 0;
}
