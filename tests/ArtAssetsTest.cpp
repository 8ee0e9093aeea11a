#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct SheetCase {
    const char* path;
    unsigned minWidth; // the right edge of the farthest rectangle the game cuts from it
    unsigned minHeight;
};

// Each picture file the game loads, with the extent of every cell it cuts from it.
const SheetCase sheets[] = {
    {"resources/Sprites/Varios/Menus.png", 5820, 1805},   // blood cells at the right, defeat below
    {"resources/Sprites/Varios/Bios.png", 1238, 2038},    // longest portrait row, last panel
    {"resources/Sprites/Varios/Endings.png", 1614, 1036}, // Tavo Renn's second picture, Mirel's
    {"resources/Sprites/Personajes/Special.png", 542, 670},    // bolt impacts, rock impacts
    {"resources/Sprites/Escenarios/Ashgarth.png", 2158, 1826}, // crowd column, layer 6
    {"resources/Sprites/Escenarios/Kessa_Altar.png", 1289, 1420},
    {"resources/Sprites/Escenarios/Vel_Drog.png", 1154, 704},
    {"resources/Sprites/Escenarios/Ostra_Hall.png", 1392, 1440},
    {"resources/Sprites/Escenarios/Tharns_Keep.png", 1182, 2745},
    {"resources/Imagenes/Menus/icon.png", 16, 16},
    {"resources/Imagenes/Menus/icon30x30.png", 30, 30},
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every picture a run of the generator wrote, relative to its output directory.
std::set<std::string> picturesUnder(const fs::path& root) {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".png") {
            found.insert(fs::relative(entry.path(), root).string());
        }
    }
    return found;
}

fs::path generateInto(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("grimmor-art-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = std::string("\"") + GK_BUILD_DIR + "/tools/grimmor-art\" \"" +
                                dir.string() + "\" \"" + GK_BUILD_DIR +
                                "/resources/Fuente/grimmorKrastle1.ttf\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir;
}

} // namespace

TEST(ArtAssets, EverySheetLoadsAndHoldsItsCells) {
    for (const SheetCase& sheet : sheets) {
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(sheet.path)) << sheet.path;
        EXPECT_GE(image.getSize().x, sheet.minWidth) << sheet.path;
        EXPECT_GE(image.getSize().y, sheet.minHeight) << sheet.path;
    }
}

TEST(ArtAssets, GameFontIsInPlaceWithItsLicence) {
    EXPECT_GT(fs::file_size("resources/Fuente/grimmorKrastle1.ttf"), 0u);
    EXPECT_NE(readFile("resources/Fuente/grimmorKrastle1-copyright.txt").find("License"),
              std::string::npos);
}

TEST(ArtAssets, GenerationIsReproducible) {
    const fs::path first = generateInto("first");
    const fs::path second = generateInto("second");
    const std::set<std::string> written = picturesUnder(first);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(picturesUnder(second), written);
    for (const std::string& picture : written) {
        const std::string bytes = readFile(first / picture);
        EXPECT_EQ(bytes, readFile(second / picture)) << picture << " differs between two runs";
        EXPECT_EQ(bytes, readFile(picture)) << picture << " differs from the build's copy";
    }
    fs::remove_all(first);
    fs::remove_all(second);
}
