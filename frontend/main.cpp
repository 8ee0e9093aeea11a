#include "fight/FightManager.hpp"
#include "frontend/Game.hpp"
#include "frontend/MenuSheetCells.hpp"
#include "graphics/Drawing.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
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

// The biography and endings sheets and the pause picture as textures; their decoded pixels
// go once the textures are made.
void loadSharedPictures(std::array<sf::Texture, SharedTextureCount>& textures,
                        SheetImageLoads& pictures, sf::Image& bios, sf::Image& endings,
                        sf::Image& icon) {
    pictures.finish();
    textures[TextureBios].loadFromImage(bios);
    textures[TextureEndings].loadFromImage(endings);
    textures[TextureIcon].loadFromImage(icon);
    bios = sf::Image();
    endings = sf::Image();
    icon = sf::Image();
}

} // namespace

int main() {
    returnBigBlocksWhenFreed();
    // Every sheet starts decoding on other cores before the first texture: the driver's start
    // and the window open meanwhile.
    const std::string menusPath = "resources/Sprites/Varios/Menus.png";
    const std::vector<sf::Color> menuKeys = {menuKeyColour, sheetKeyColour};
    const std::vector<sf::IntRect> menuCells = menuSheetCells();
    FightManager::prefetchSheets();
    prefetchSheet(menusPath, menuKeys, menuCells);

    std::array<sf::Texture, SharedTextureCount> sharedTextures;
    const PackedSheet menus(sharedTextures[TextureMenus], menusPath, menuKeys, menuCells);
    sf::Image biosImage;
    sf::Image endingsImage;
    SheetImageLoads sharedPictures(
        {{&biosImage, "resources/Sprites/Varios/Bios.png", {menuKeyColour}},
         {&endingsImage, "resources/Sprites/Varios/Endings.png", {}}});

    sf::RenderWindow window(sf::VideoMode(1024, 768, 32), "Grimmor Krastle I",
                            sf::Style::Resize | sf::Style::Close);

    sf::Image iconImage;
    loadSheetImage(iconImage, "resources/Imagenes/Menus/icon.png");
    // An icon of no pixels is refused by the X server and ends the program.
    if (iconImage.getSize().x > 0 && iconImage.getSize().y > 0)
        window.setIcon(iconImage.getSize().x, iconImage.getSize().y, iconImage.getPixelsPtr());

    cameraView.setSize(1024.f, 768.f);
    cameraView.setCenter(cameraView.getSize() / 2.f);
    cameraView = computeLetterboxView(cameraView, 1024, 768);

    sf::Clock startClock;
    sf::Font gameFont;
    gameFont.loadFromFile("resources/Fuente/grimmorKrastle1.ttf");

    loadSharedPictures(sharedTextures, sharedPictures, biosImage, endingsImage, iconImage);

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
