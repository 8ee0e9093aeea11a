// The game as `cmake --install` lays it out for the Debian package (under /usr, into a
// staging folder), and started the way a player starts it: through the installed launcher,
// from some other folder.
#include "GameProcess.hpp"
#include "ScreenProbes.hpp"

#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const int iconSizes[] = {16, 22, 24, 32, 48, 64, 128};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path temporaryDirectory(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

bool isExecutableFile(const fs::path& path) {
    const fs::file_status status = fs::status(path);
    return fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// The files under the tree, as paths relative to it; hidden files are the generators' stamps.
std::set<std::string> visibleFiles(const fs::path& tree) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree)) {
        const std::string relative = fs::relative(entry.path(), tree).string();
        if (entry.is_regular_file() && relative.find("/.") == std::string::npos &&
            relative.rfind('.', 0) != 0)
            files.insert(relative);
    }
    return files;
}

// The value of a key in the desktop entry's main group.
std::string desktopValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

class InstalledGame : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        const fs::path log = root_ / "install.log";
        const std::string command = "DESTDIR='" + root_.string() + "' '" + GK_CMAKE_COMMAND +
                                    "' --install '" + GK_BUILD_DIR + "' --prefix /usr >'" +
                                    log.string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(log);
    }
    void TearDown() override { fs::remove_all(root_); }

    const fs::path& stagingRoot() const { return root_; }
    fs::path usr() const { return root_ / "usr"; }
    fs::path launcher() const { return usr() / "games/grimmor-krastle"; }
    fs::path program() const { return usr() / "lib/games/grimmor-krastle/grimmor-krastle"; }
    fs::path dataFolder() const { return usr() / "share/games/grimmor-krastle"; }

  private:
    const fs::path root_ = temporaryDirectory("gk-install-");
};

} // namespace

TEST_F(InstalledGame, LaysOutTheGameAsDebianDoes) {
    EXPECT_TRUE(isExecutableFile(launcher()));
    EXPECT_TRUE(isExecutableFile(program()));
    for (const char* file :
         {"share/doc/grimmor-krastle/copyright", "share/doc/grimmor-krastle/changelog.Debian.gz",
          "share/man/man6/grimmor-krastle.6.gz",
          "share/games/grimmor-krastle/resources/Fuente/grimmorKrastle1.ttf",
          "share/games/grimmor-krastle/resources/Fuente/grimmorKrastle1-copyright.txt"})
        EXPECT_TRUE(fs::is_regular_file(usr() / file)) << file;

    // Every generated picture and sound, copied rather than linked into the build tree.
    for (const char* tree : {"resources", "audio"}) {
        SCOPED_TRACE(tree);
        const std::set<std::string> built = visibleFiles(fs::path(GK_BUILD_DIR) / tree);
        EXPECT_GT(built.size(), 10u);
        EXPECT_EQ(visibleFiles(dataFolder() / tree), built);
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(usr())) {
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }

    for (const int size : iconSizes) {
        const std::string side = std::to_string(size);
        const fs::path icon =
            usr() / ("share/icons/hicolor/" + side + "x" + side + "/apps/grimmor-krastle.png");
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(icon.string())) << icon;
        EXPECT_EQ(image.getSize(), sf::Vector2u(size, size)) << icon;
        EXPECT_GT(image.getPixel(size / 2, size / 2).a, 0) << "the emblem fills the middle";
    }

    // The menus start the launcher by name and find the icons by name.
    const std::string entry = readFile(usr() / "share/applications/grimmor-krastle.desktop");
    EXPECT_EQ(usr() / "games" / desktopValue(entry, "Exec"), launcher());
    EXPECT_EQ(desktopValue(entry, "Icon"), "grimmor-krastle");
    EXPECT_EQ(desktopValue(entry, "Categories"), "Game;ActionGame;");
}

TEST_F(InstalledGame, LauncherStartsItFromAnotherFolderToTheMainMenu) {
    const fs::path elsewhere = stagingRoot() / "elsewhere";
    ASSERT_TRUE(fs::create_directory(elsewhere));
    GameProcess game(elsewhere.string(), launcher().string());
    ASSERT_TRUE(game.waitForStart()) << game.output() << game.errors();
    // The launcher replaced itself with the installed program, run in the data folder.
    const std::string proc = "/proc/" + std::to_string(game.pid());
    EXPECT_EQ(fs::read_symlink(proc + "/exe"), fs::canonical(program()));
    EXPECT_EQ(fs::read_symlink(proc + "/cwd"), fs::canonical(dataFolder()));

    ASSERT_TRUE(skipToMainMenu(game)) << game.errors();
    EXPECT_TRUE(game.waitForPicture(showsMenuBackground)) << "the menu sheet was found";
    const auto themePlays = [&] {
        return game.recentSoundPeak(std::chrono::milliseconds(300)) > 1e-3f;
    };
    EXPECT_TRUE(waitUntil(themePlays, std::chrono::seconds(15))) << "the main theme plays";
    // SFML reports every picture, sound or font it could not open.
    EXPECT_EQ(countOccurrences(game.errors(), "Failed to"), 0) << game.errors();

    tapKeys(game, {"s", "s", "s", "Return"});
    EXPECT_EQ(game.waitForExit(), 0) << "EXIT ends the game" << game.errors();
}
