#include "fight/FightManager.hpp"
#include "frontend/Game.hpp"
#include "frontend/MenuSheetCells.hpp"
#include "graphics/Drawing.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetHolder.hpp"
#include "graphics/SheetLoader.hpp"
#include "graphics/View.hpp"

#include <SFML/Graphics.hpp>
#include <array>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// glibc raises the size from which a block gets a mapping of its own each time such a block
// is freed. The start-up frees many big crops and pages on several threads; with the
// threshold raised they stay in the heaps, about 70 MB of the peak. A fixed one returns them.
// Below a megabyte they are reused instead: mapping and unmapping each crop would make every
// thread wait on the others' page faults.
void returnBigBlocksWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void handleEvents(sf::RenderWindow& window, Game& game) {
    sf::Event event;
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            window.close();
        } else if (event.type == sf::Event::KeyReleased) {
            game.handleKeyRelease(event);
        } else if (event.type == sf::Event::Resized) {
            cameraView = computeLetterboxView(cameraView, static_cast<int>(event.size.width),
                                              static_cast<int>(event.size.height));
        }
    }
}

// The pause picture as a texture; its decoded pixels go once the texture is made.
void loadPausePicture(sf::Texture& texture, sf::Image& icon) {
    texture.loadFromImage(icon);
    icon = sf::Image();
}

} // namespace

int main() {
    returnBigBlocksWhenFreed();
    // Every sheet of the game is held here, so it goes before the window and the driver.
    SheetHolder sheets;
    // Every sheet starts decoding on other cores before the first texture: the driver's start
    // and the window open meanwhile.
    const std::string menusPath = "resources/Sprites/Varios/Menus.png";
    const std::vector<sf::Color> menuKeys = {menuKeyColour, sheetKeyColour};
    const std::vector<sf::IntRect> menuCells = menuSheetCells();
    // The biographies and the endings are drawn from in many places, so they are packed whole.
    const std::string biosPath = "resources/Sprites/Varios/Bios.png";
    const std::string endingsPath = "resources/Sprites/Varios/Endings.png";
    const std::vector<sf::Color> biosKeys = {menuKeyColour};
    const std::vector<sf::Color> noKeys;
    const std::vector<sf::IntRect> whole = {wholePicture};
    FightManager::prefetchSheets();
    prefetchSheet(menusPath, menuKeys, menuCells);
    prefetchSheet(biosPath, biosKeys, whole);
    prefetchSheet(endingsPath, noKeys, whole);

    std::array<sf::Texture, SharedTextureCount> sharedTextures;
    PackedSheet menus(sharedTextures[TextureMenus], menusPath, menuKeys, menuCells);
    PackedSheet bios(sharedTextures[TextureBios], biosPath, biosKeys, whole);
    PackedSheet endings(sharedTextures[TextureEndings], endingsPath, noKeys, whole);

    sf::RenderWindow window(sf::VideoMode(1024, 768, 32), "Grimmor Krastle I",
                            sf::Style::Resize | sf::Style::Close);

    sf::Image iconImage;
    loadSheetImage(iconImage, "resources/Imagenes/Menus/icon.png");
    // An icon of no pixels, or one far larger than any icon, is refused by the X server and
    // ends the program.
    const sf::Vector2u iconSize = iconImage.getSize();
    if (iconSize.x > 0 && iconSize.y > 0 && iconSize.x <= 256 && iconSize.y <= 256)
        window.setIcon(iconImage.getSize().x, iconImage.getSize().y, iconImage.getPixelsPtr());

    cameraView.setSize(1024.f, 768.f);
    cameraView.setCenter(cameraView.getSize() / 2.f);
    cameraView = computeLetterboxView(cameraView, 1024, 768);

    sf::Clock startClock;
    sf::Font gameFont;
    gameFont.loadFromFile("resources/Fuente/grimmorKrastle1.ttf");

    loadPausePicture(sharedTextures[TextureIcon], iconImage);

    sf::Text versionText;
    versionText.setFont(gameFont);
    versionText.setFillColor(sf::Color::White);
    versionText.setString("v0.1");
    versionText.setCharacterSize(25);
    versionText.setPosition(30.f, 723.f);

    Game game(sharedTextures.data(), gameFont, startClock);

    window.setKeyRepeatEnabled(true);
    window.setFramerateLimit(60);

    while (window.isOpen()) {
        handleEvents(window, game);
        window.clear(sf::Color(99, 99, 99));
        window.setView(cameraView);
        game.update(window);
        drawOnScreen(window, versionText);
        window.display();
    }
    return 0;
}
