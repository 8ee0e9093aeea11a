// The references of the start-up benchmark over the pictures the game makes textures of
// before its first frame, in the game's order, each mode in a process of its own.
// Usage (from the build directory):
//   sheet-bench straightforward|previous|packed  prints the seconds taken, the bytes the
//       textures hold and their largest side ("packed" also its pages' bytes and side);
//   sheet-bench sizes      does the packed load, untimed, and prints the size of every
//       texture it made, one "width height" a line;
//   sheet-bench floor FILE makes textures of the sizes in FILE from pixels in memory.
#include "fight/BloodEffect.hpp"
#include "fight/FightManager.hpp"
#include "fighters/roster/RosterBuilder.hpp"
#include "frontend/MenuSheetCells.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics.hpp>
#include <SFML/Window/Context.hpp>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <list>
#include <memory>

namespace {

struct SheetLoad {
    std::string path;
    std::vector<sf::Color> keys;
};

const std::string menus = "resources/Sprites/Varios/Menus.png";
const std::string special = "resources/Sprites/Personajes/Special.png";
const std::vector<sf::Color> menuKeys = {menuKeyColour, sheetKeyColour};

const std::vector<const RosterData*>& fighters() {
    // In the order the fight manager builds them.
    static const std::vector<const RosterData*> all = {&tavoRennRoster(), &vantrixRoster(),
                                                       &mirelVasqueRoster(), &dorsanPellRoster()};
    return all;
}

// Every start-up sheet as one whole texture, as the game made them before packing.
std::vector<SheetLoad> wholeSheetLoads() {
    std::vector<SheetLoad> loads = {
        {"resources/Imagenes/Menus/icon.png", {}},
        {menus, menuKeys},
        {"resources/Sprites/Varios/Bios.png", {menuKeyColour}},
        {"resources/Sprites/Varios/Endings.png", {}},
        // The three blood effects and the two special attacks.
        {menus, {sheetKeyColour}},
        {menus, {sheetKeyColour}},
        {menus, {sheetKeyColour}},
        {special, {sheetKeyColour}},
        {special, {sheetKeyColour}},
    };
    for (const RosterData* fighter : fighters()) {
        loads.push_back({fighter->sheetA, {sheetKeyColour}});
        loads.push_back({fighter->sheetB, {sheetKeyColour}});
    }
    return loads;
}

struct Textures {
    std::list<sf::Texture> whole;
    std::list<sf::Texture> handles;
    std::vector<std::unique_ptr<PackedSheet>> packed;
};

void loadStraightforward(sf::Texture& texture, const SheetLoad& load) {
    sf::Image image;
    image.loadFromFile(load.path);
    for (const sf::Color& key : load.keys) {
        image.createMaskFromColor(key, 0);
    }
    texture.loadFromImage(image);
}

void startPacking(Textures& textures, const std::string& path, std::vector<sf::Color> keys,
                  std::vector<sf::IntRect> cells) {
    textures.handles.emplace_back();
    textures.packed.push_back(std::make_unique<PackedSheet>(textures.handles.back(), path,
                                                            std::move(keys), std::move(cells)));
}

void loadWhole(Textures& textures, const std::string& path, const std::vector<sf::Color>& keys) {
    textures.whole.emplace_back();
    loadSheetTexture(textures.whole.back(), path, keys);
}

// The game's load: the fighters, the blood effects and the menu sheet prefetched and packed
// on other cores, the smaller pictures whole meanwhile, then the pages made.
void loadPacked(Textures& textures) {
    FightManager::prefetchSheets();
    prefetchSheet(menus, menuKeys, menuSheetCells());
    startPacking(textures, menus, menuKeys, menuSheetCells());
    loadWhole(textures, "resources/Sprites/Varios/Bios.png", {menuKeyColour});
    loadWhole(textures, "resources/Sprites/Varios/Endings.png", {});
    loadWhole(textures, "resources/Imagenes/Menus/icon.png", {});
    for (int splash = 0; splash < 3; ++splash) {
        startPacking(textures, menus, {sheetKeyColour}, bloodSheetCells());
    }
    loadWhole(textures, special, {sheetKeyColour});
    loadWhole(textures, special, {sheetKeyColour});
    for (const RosterData* fighter : fighters()) {
        const std::vector<sf::IntRect> cells = rosterSheetCells(*fighter);
        startPacking(textures, fighter->sheetA, {sheetKeyColour}, cells);
        startPacking(textures, fighter->sheetB, {sheetKeyColour}, cells);
    }
    finishSheetLoads();
}

std::vector<sf::Vector2u> textureSizes(const Textures& textures) {
    std::vector<sf::Vector2u> sizes;
    for (const std::unique_ptr<PackedSheet>& sheet : textures.packed) {
        for (std::size_t page = 0; page < sheet->pageCount(); ++page) {
            sizes.push_back(sheet->page(static_cast<int>(page)).getSize());
        }
    }
    for (const sf::Texture& texture : textures.whole) {
        sizes.push_back(texture.getSize());
    }
    return sizes;
}

std::vector<sf::Vector2u> readSizes(const std::string& path) {
    std::vector<sf::Vector2u> sizes;
    std::ifstream file(path);
    sf::Vector2u size;
    while (file >> size.x >> size.y) {
        sizes.push_back(size);
    }
    return sizes;
}

// Makes textures of the given sizes from pixels already in memory: what making them alone
// costs, with no file and no decoding.
double floorSeconds(const std::vector<sf::Vector2u>& sizes, Textures& textures) {
    std::size_t largest = 0;
    for (const sf::Vector2u& size : sizes) {
        largest = std::max(largest, std::size_t(size.x) * size.y * 4);
    }
    std::vector<sf::Uint8> pixels(largest);
    std::memset(pixels.data(), 0x5a, pixels.size());
    const auto start = std::chrono::steady_clock::now();
    for (const sf::Vector2u& size : sizes) {
        textures.whole.emplace_back();
        if (textures.whole.back().create(size.x, size.y)) {
            textures.whole.back().update(pixels.data());
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void loadWholeSheets(const std::string& mode, Textures& textures) {
    for (const SheetLoad& load : wholeSheetLoads()) {
        textures.whole.emplace_back();
        if (mode == "previous") {
            loadSheetTexture(textures.whole.back(), load.path, load.keys);
        } else {
            loadStraightforward(textures.whole.back(), load);
        }
    }
}

double timedLoad(const std::string& mode, Textures& textures) {
    const auto start = std::chrono::steady_clock::now();
    if (mode == "packed") {
        loadPacked(textures);
    } else {
        loadWholeSheets(mode, textures);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printFigures(double seconds, const Textures& textures) {
    std::size_t bytes = 0;
    unsigned side = 0;
    for (const sf::Vector2u& size : textureSizes(textures)) {
        bytes += std::size_t(size.x) * size.y * 4;
        side = std::max({side, size.x, size.y});
    }
    std::cout << "seconds " << seconds << " textureBytes " << bytes << " largestSide " << side;
    if (!textures.packed.empty()) {
        std::cout << " pageBytes " << packedSheetBytes() << " largestPage " << largestPageSide();
    }
    std::cout << "\n";
}

bool knownMode(const std::string& mode, int argc) {
    if (mode == "floor") {
        return argc == 3;
    }
    return argc == 2 &&
           (mode == "straightforward" || mode == "previous" || mode == "packed" || mode == "sizes");
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (!knownMode(mode, argc)) {
        std::cerr << "usage: sheet-bench straightforward|previous|packed|sizes\n"
                     "       sheet-bench floor SIZES-FILE\n";
        return 2;
    }
    // The game's sounds decode in the background: not while the sheets are timed.
    soundBanks.waitUntilLoaded();
    const sf::Context context;
    Textures textures;
    if (mode == "sizes") {
        loadPacked(textures);
        for (const sf::Vector2u& size : textureSizes(textures)) {
            std::cout << size.x << " " << size.y << "\n";
        }
        return 0;
    }
    const double seconds =
        mode == "floor" ? floorSeconds(readSizes(argv[2]), textures) : timedLoad(mode, textures);
    printFigures(seconds, textures);
    return 0;
}
