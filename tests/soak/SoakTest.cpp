#include "../DrawCheck.hpp"
#include "../FrontendTestSupport.hpp"
#include "fighters/Keyboard.hpp"
#include "frontend/Game.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <malloc.h>
#include <map>
#include <optional>
#include <set>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; Debian's compiler ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Key = sf::Keyboard::Key;

const int soakFrames = 200000;
const unsigned soakSeed = 20261216;

// Bytes the program has allocated and not freed.
std::size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// What the scripted player has down now; the fighters read it through the keyboard seam.
std::set<int> heldKeys;

bool isScriptedKeyHeld(Key key) {
    return heldKeys.count(key) > 0;
}

// A seeded player: now and then a key goes down or comes up, the menu keys more
// often than Escape, so that fights run their course between pauses.
class KeyScript {
  public:
    // The released key, if one came up this frame.
    std::optional<Key> step() {
        if (std::rand() % 6 != 0)
            return std::nullopt;
        const Key key = pickKey();
        if (heldKeys.erase(key) > 0)
            return key;
        heldKeys.insert(key);
        return std::nullopt;
    }

  private:
    static Key pickKey() {
        struct Weighted {
            Key key;
            int weight;
        };
        static const Weighted menuKeys[] = {{Key::Return, 8},    {Key::Space, 5}, {Key::Escape, 1},
                                            {Key::BackSpace, 1}, {Key::W, 3},     {Key::S, 4},
                                            {Key::A, 3},         {Key::D, 3},     {Key::Up, 2},
                                            {Key::Down, 2},      {Key::Left, 2},  {Key::Right, 2},
                                            {Key::V, 2},         {Key::B, 2}};
        int total = 0;
        for (const Weighted& w : menuKeys)
            total += w.weight;
        // Half of the picks are a player binding, whatever the controls screen made of them.
        int roll = std::rand() % (2 * total);
        if (roll >= total)
            return static_cast<Key>(keyBinding(std::rand() % BindingCount));
        for (const Weighted& w : menuKeys) {
            if (roll < w.weight)
                return w.key;
            roll -= w.weight;
        }
        return Key::Return;
    }
};

bool isFight(int screen) {
    return screen == ScreenStoryFight || screen == ScreenDuelFight;
}

struct FightStart {
    int frame;
    int stage;
    std::size_t bytes;
};

class Soak : public ::testing::Test {
  protected:
    void SetUp() override {
        keyHeldFunction = isScriptedKeyHeld;
        window.setFramerateLimit(0);
        cameraView.setSize(1024.f, 768.f);
        cameraView.setCenter(cameraView.getSize() / 2.f);
        cameraView = computeLetterboxView(cameraView, 256, 192);
    }
    void TearDown() override { keyHeldFunction = &sf::Keyboard::isKeyPressed; }

    // One frame of the program's loop, unpaced: the options screen sets the frame
    // limit while it is shown, and the soak takes it off again.
    void frame() {
        window.clear(sf::Color(99, 99, 99));
        window.setView(cameraView);
        game.update(window);
        window.setFramerateLimit(0);
        window.display();
    }

    // "EXIT" would end this process; its key release is left out.
    bool wouldExit(Key key) const {
        return game.screen == ScreenMainMenu && game.mainMenu.selected == MenuExit &&
               key == Key::Return;
    }

    sf::RenderWindow window{sf::VideoMode(256, 192, 32), "soak", sf::Style::Close};
    GameAssets assets;
    Game game{assets.textures.data(), assets.font, sf::Clock()};
};

TEST_F(Soak, TwoHundredThousandScriptedFramesAcrossEveryScreen) {
    std::srand(soakSeed);
    KeyScript script;
    std::set<int> visited;
    std::vector<FightStart> fightStarts;
    int badScreenFrames = 0;
    DrawCheck drawCheck;
    bool championRun = false;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < soakFrames; ++f) {
        const int before = game.screen;
        visited.insert(before);
        if (const std::optional<Key> released = script.step(); released && !wouldExit(*released))
            game.handleKeyRelease(keyRelease(*released));
        frame();
        const int now = game.screen;
        visited.insert(now);
        if (now < ScreenStartupWait || now > ScreenControls)
            ++badScreenFrames;
        // Four story wins in a row are beyond a random player, so every other story run
        // the computer falls as soon as a round is fought, and the ladder runs to the ending.
        if (now == ScreenStorySelect && before != ScreenStorySelect)
            championRun = !championRun;
        if (championRun && now == ScreenStoryFight && game.fight.fightRunning &&
            !game.fight.p1WonRound && !game.fight.p2WonRound)
            game.fight.p2Health = 0;
        // A fight is started after the frame before it is drawn; the check's facts of the
        // last stage go first, so that they do not count as the program's.
        if (isFight(now) && !isFight(before)) {
            drawCheck.newStageSheet(game.fight.stage->layers.front().getTexture());
            fightStarts.push_back({f, game.stageIndex, allocatedBytes() - drawCheck.maskBytes()});
        }
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::cout << soakFrames << " frames in " << seconds.count() << " s, " << fightStarts.size()
              << " fights\n";
    for (const FightStart& s : fightStarts)
        std::cout << "fight at frame " << s.frame << " stage " << s.stage << ": " << s.bytes
                  << " bytes\n";

    EXPECT_EQ(badScreenFrames, 0);
    for (const std::string& fault : drawCheck.faults())
        ADD_FAILURE() << fault;
    for (int screen = ScreenStartupWait; screen <= ScreenControls; ++screen)
        EXPECT_EQ(visited.count(screen), 1u) << "screen " << screen << " never shown";
    ASSERT_GE(fightStarts.size(), 8u);
    // Caches fill during the first fights; after that a stage costs the same each time.
    std::map<int, std::pair<std::size_t, std::size_t>> lateRange;
    for (const FightStart& s : fightStarts) {
        if (s.frame < soakFrames / 2)
            continue;
        auto [at, fresh] = lateRange.emplace(s.stage, std::make_pair(s.bytes, s.bytes));
        at->second.first = std::min(at->second.first, s.bytes);
        at->second.second = std::max(at->second.second, s.bytes);
    }
    for (const auto& [stage, range] : lateRange)
        EXPECT_LE(range.second - range.first, 512u * 1024u) << "stage " << stage;
}

} // namespace
