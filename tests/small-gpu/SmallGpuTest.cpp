// The game on a GPU that takes no texture with a side above GK_MAX_TEXTURE_SIZE, as the
// preloaded SmallGpu.cpp makes it look: the menu and every stage are drawn with no texture
// refused, and no stage shows white where its sheet did not fit.
#include "fight/CharacterTable.hpp"
#include "fight/stages/StageId.hpp"
#include "frontend/Game.hpp"
#include "frontend/MenuSheetCells.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"
#include "graphics/View.hpp"

#include <GL/gl.h>
#include <SFML/Graphics.hpp>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

namespace {

// 0 when the test was started without the setting.
int simulatedLimit() {
    const char* side = std::getenv("GK_MAX_TEXTURE_SIZE");
    return side ? std::atoi(side) : 0;
}

int countOf(const std::string& text, const std::string& pattern) {
    int count = 0;
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + 1))
        ++count;
    return count;
}

// A texture not made: SFML says so itself when it finds a side above the limit before asking
// the GPU, the preload when the GPU is asked all the same.
int refusals(const std::string& errors) {
    return countOf(errors, "Failed to create texture") + countOf(errors, "refused texture");
}

// What the error stream receives while it lives, also when a failed check leaves early.
class ErrorCapture {
  public:
    ErrorCapture() { testing::internal::CaptureStderr(); }
    ~ErrorCapture() {
        if (!taken)
            testing::internal::GetCapturedStderr();
    }
    std::string take() {
        taken = true;
        return testing::internal::GetCapturedStderr();
    }

  private:
    bool taken = false;
};

sf::Event keyRelease(sf::Keyboard::Key key) {
    sf::Event event;
    event.type = sf::Event::KeyReleased;
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

sf::Image capture(const sf::RenderWindow& window) {
    sf::Texture shot;
    shot.create(window.getSize().x, window.getSize().y);
    shot.update(window);
    return shot.copyToImage();
}

// The share of the rows from the top down to `rows` that is pure white: an untextured quad,
// which is what a sheet the GPU refused leaves of a stage.
double whiteShare(const sf::Image& frame, unsigned rows) {
    unsigned white = 0;
    for (unsigned y = 0; y < rows; ++y)
        for (unsigned x = 0; x < frame.getSize().x; ++x)
            white += frame.getPixel(x, y) == sf::Color::White ? 1 : 0;
    return static_cast<double>(white) / (rows * frame.getSize().x);
}

// The fighters' heads are below this row on every stage at the start of a round.
constexpr unsigned bandAboveFighters = 240;

const std::string menusPath = "resources/Sprites/Varios/Menus.png";
const std::string biosPath = "resources/Sprites/Varios/Bios.png";
const std::string endingsPath = "resources/Sprites/Varios/Endings.png";

// The game's sheets, window and Game made as the program entry makes them, and what the making
// wrote to the error stream.
struct SmallGpuGame {
    SmallGpuGame() {
        ErrorCapture errors;
        const std::vector<sf::Color> menuKeys = {menuKeyColour, sheetKeyColour};
        const std::vector<sf::Color> biosKeys = {menuKeyColour};
        const std::vector<sf::IntRect> whole = {wholePicture};
        FightManager::prefetchSheets();
        prefetchSheet(menusPath, menuKeys, menuSheetCells());
        prefetchSheet(biosPath, biosKeys, whole);
        prefetchSheet(endingsPath, {}, whole);
        menus = std::make_unique<PackedSheet>(textures[TextureMenus], menusPath, menuKeys,
                                              menuSheetCells());
        bios = std::make_unique<PackedSheet>(textures[TextureBios], biosPath, biosKeys, whole);
        endings = std::make_unique<PackedSheet>(textures[TextureEndings], endingsPath,
                                                std::vector<sf::Color>{}, whole);
        window.create(sf::VideoMode(1024, 768, 32), "small GPU");
        font.loadFromFile("resources/Fuente/grimmorKrastle1.ttf");
        sf::Image icon;
        loadSheetImage(icon, "resources/Imagenes/Menus/icon.png");
        textures[TextureIcon].loadFromImage(icon);
        cameraView.setSize(1024.f, 768.f);
        cameraView.setCenter(512.f, 384.f);
        game = std::make_unique<Game>(textures.data(), font, sf::Clock());
        startupErrors = errors.take();
    }

    std::array<sf::Texture, SharedTextureCount> textures;
    std::unique_ptr<PackedSheet> menus;
    std::unique_ptr<PackedSheet> bios;
    std::unique_ptr<PackedSheet> endings;
    sf::RenderWindow window;
    sf::Font font;
    std::unique_ptr<Game> game;
    std::string startupErrors;
};

// Building the roster is slow: one game for every case.
class SmallGpuTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { built = std::make_unique<SmallGpuGame>(); }
    static void TearDownTestSuite() { built.reset(); }

    Game& game() { return *built->game; }
    sf::RenderWindow& window() { return built->window; }

    sf::Image drawFrame() {
        window().clear(sf::Color(99, 99, 99));
        window().setView(cameraView);
        game().update(window());
        const sf::Image frame = capture(window());
        window().display();
        return frame;
    }

    static std::unique_ptr<SmallGpuGame> built;
};

std::unique_ptr<SmallGpuGame> SmallGpuTest::built;

struct StageCase {
    StageId stage;
    const char* name;
};

const StageCase stageCases[] = {{StageAshgarth, "Ashgarth"},
                                {StageKessaAltar, "Kessa Altar"},
                                {StageVelDrog, "Vel Drog"},
                                {StageOstraHall, "Ostra Hall"},
                                {StageTharnsKeep, "Tharn's Keep"}};

} // namespace

// Without this the other cases would pass on any GPU whose own limit is large.
TEST(SmallGpu, RefusesWhatTheLimitRefuses) {
    const int limit = simulatedLimit();
    ASSERT_GT(limit, 0) << "GK_MAX_TEXTURE_SIZE is not set";
    EXPECT_LE(sf::Texture::getMaximumSize(), static_cast<unsigned>(limit))
        << "the small-GPU preload is not loaded";

    ErrorCapture capture;
    sf::Texture fits;
    EXPECT_TRUE(fits.create(limit, 1));
    sf::Texture tooWide;
    EXPECT_FALSE(tooWide.create(limit + 1, 1));
    // Asked directly, the GPU refuses too; this is the one the count at exit gives.
    const sf::Context context;
    sf::Texture::bind(&fits);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, limit + 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    sf::Texture::bind(nullptr);
    const std::string errors = capture.take();
    EXPECT_EQ(countOf(errors, "Failed to create texture"), 1) << errors;
    EXPECT_EQ(countOf(errors, "refused texture 1x" + std::to_string(limit + 1)), 1) << errors;
}

TEST_F(SmallGpuTest, StartsAndShowsTheMenuWithNoTextureRefused) {
    EXPECT_EQ(refusals(built->startupErrors), 0) << built->startupErrors;
    ErrorCapture capture;
    drawFrame();
    ASSERT_EQ(game().screen, ScreenIntro);
    game().handleKeyRelease(keyRelease(sf::Keyboard::Q));
    ASSERT_EQ(game().screen, ScreenMainMenu);
    const sf::Image menu = drawFrame();
    const std::string errors = capture.take();
    EXPECT_EQ(refusals(errors), 0) << errors;
    std::cout << "menu: " << std::fixed << std::setprecision(1)
              << 100 * whiteShare(menu, menu.getSize().y) << "% white\n";
    EXPECT_LT(whiteShare(menu, menu.getSize().y), 0.03);
}

TEST_F(SmallGpuTest, EveryStageIsDrawnWithNoTextureRefused) {
    for (const StageCase& c : stageCases) {
        SCOPED_TRACE(c.name);
        ErrorCapture capture;
        game().fight.startFight(CharTavoRenn, CharVantrix, c.stage, true);
        game().fight.buildHud();
        game().screen = ScreenDuelFight;
        const sf::Image frame = drawFrame();
        const std::string errors = capture.take();
        EXPECT_EQ(refusals(errors), 0) << errors;
        const double white = whiteShare(frame, bandAboveFighters);
        std::cout << c.name << ": " << refusals(errors) << " refused, " << std::fixed
                  << std::setprecision(1) << 100 * white << "% white above the fighters\n";
        EXPECT_LT(white, 0.03);
    }
}
