// CPU time of a fight frame (update and draw) over a played minute: 3,600 frames of a
// story fight, player 1 pressing keys at random and the computer fighting back, a new
// fight whenever one ends. Run from the build directory; prints the median and the 99th
// percentile of the process's CPU time and of the wall-clock time, in milliseconds.
// "fight-bench whole" draws every drawing of the fight's draw list whole, without the
// stage layers' cut, for reference.
#include "fight/CharacterTable.hpp"
#include "fight/FightManager.hpp"
#include "fighters/Keyboard.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int framesPerMinute = 3600;
constexpr int framesPerKey = 12;

int heldKey = -1;

bool scriptedKeyHeld(sf::Keyboard::Key key) {
    return key == heldKey;
}

// Every so often player 1 lets go and holds another of its keys, or none.
void pickHeldKey(int frame) {
    const int keys[] = {p1BackKey,  p1ForwardKey, p1JumpKey,       p1CrouchKey, p1BlockKey,
                        p1PunchKey, p1KickKey,    p1MultiPunchKey, -1};
    if (frame % framesPerKey == 0) {
        heldKey = keys[rand() % (sizeof keys / sizeof keys[0])];
    }
}

// As the game does after every fight start.
void startFight(FightManager& fight, int number) {
    fight.startFight(CharTavoRenn, number % 2 ? CharVantrix : CharMirelVasque, number % 5, false);
    fight.roundFrames = fight.blinkFrames = fight.fightBannerTicks = 0;
    fight.p1LowHealthFrames = fight.p2LowHealthFrames = 0;
    fight.roundOverFrames = fight.finishBannerTicks = 0;
    fight.shaking = fight.paused = false;
    fight.buildHud();
}

double milliseconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void drawWhole(const FightManager& fight, sf::RenderWindow& window) {
    for (const sf::Drawable* drawable : fight.drawList())
        window.draw(*drawable);
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

} // namespace

int main(int argc, char** argv) {
    const bool whole = argc > 1 && std::string(argv[1]) == "whole";
    srand(7);
    keyHeldFunction = scriptedKeyHeld;
    sf::RenderWindow window(sf::VideoMode(1024, 768, 32), "Grimmor Krastle I",
                            sf::Style::Resize | sf::Style::Close);
    cameraView.setSize(1024.f, 768.f);
    cameraView.setCenter(cameraView.getSize() / 2.f);
    sf::Texture menus;
    loadSheetTexture(menus, "resources/Sprites/Varios/Menus.png", {menuKeyColour, sheetKeyColour});
    sf::Texture icon;
    loadSheetTexture(icon, "resources/Imagenes/Menus/icon.png");
    FightManager fight(&menus, &icon, sf::Clock());
    soundBanks.waitUntilLoaded();
    int fights = 0;
    startFight(fight, fights);

    std::vector<double> cpuMilliseconds;
    std::vector<double> wallMilliseconds;
    for (int frame = 0; frame < framesPerMinute; ++frame) {
        pickHeldKey(frame);
        const double cpuStart = milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wallStart = milliseconds(CLOCK_MONOTONIC);
        fight.update();
        window.clear(sf::Color(99, 99, 99));
        window.setView(cameraView);
        if (whole)
            drawWhole(fight, window);
        else
            fight.draw(window);
        window.display();
        cpuMilliseconds.push_back(milliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
        wallMilliseconds.push_back(milliseconds(CLOCK_MONOTONIC) - wallStart);
        if (fight.fightOver) {
            startFight(fight, ++fights);
        }
    }
    std::cout << "median " << percentile(cpuMilliseconds, 0.5) << " p99 "
              << percentile(cpuMilliseconds, 0.99) << " wall-median "
              << percentile(wallMilliseconds, 0.5) << " wall-p99 "
              << percentile(wallMilliseconds, 0.99) << " fights " << fights + 1 << "\n";
    return 0;
}
