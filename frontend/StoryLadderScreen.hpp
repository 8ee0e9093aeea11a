#pragma once

#include <SFML/Graphics.hpp>
#include <array>
#include <vector>

// Indices into StoryLadderScreen::shapes, in drawing order.
enum LadderShape {
    LadderBackground = 0,
    LadderTitle = 1,
    LadderFirstNamePlate = 2,
    LadderFirstPortrait = 6,
    LadderPlayerPortrait = 10,
    LadderMarker = 11,
    LadderShapeCount = 12
};

// The tower of a story run's four opponents, top floor first, with the
// player's portrait beside the next fight.
struct StoryLadderScreen {
    explicit StoryLadderScreen(const sf::Texture* sheet);

    // Everything the tower can show from its sheet, for any run.
    static std::vector<sf::IntRect> menuSheetCells();

    void build();
    void shuffleOpponents();
    void beginRun(int character);
    void recordWin();
    void resetCounters();
    void animate();
    void draw(sf::RenderTarget& window) const;

    const sf::Texture* sheet;
    // The fight after n wins is against opponents[3 - n].
    std::array<int, 4> opponents{};
    int wins = 0;
    int playerCharacter = 0;
    int frameCounter = 0;
    int blinkCounter = 0;
    int climbCounter = 0;
    bool blinkOn = false;
    bool climbing = false;
    bool done = false;
    std::vector<sf::RectangleShape> shapes;

  private:
    void blink();
    void climb();
    void showFinalCells();
};
