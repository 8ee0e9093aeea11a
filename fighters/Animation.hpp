#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <vector>

// Per-frame box offsets inside the sprite; no strip may be longer than this.
constexpr int MaxStripFrames = 30;
using FrameOffsets = float[MaxStripFrames];

// One strip of frames on a character's sprite sheet. The sheets are shared
// with every copy of the fighter and never owned here.
struct Animation {
    Animation(int frameCount, const sf::Texture* sheetA, const sf::Texture* sheetB,
              sf::Vector2i startCell, sf::Vector2i cellSize, bool reverse, bool playsThrough,
              std::vector<sf::Vector2i> holdList, std::vector<int> freezeList, int ticksPerFrame);

    // Cuts the current frame into the shapes and places the boxes, then counts
    // one logic step. True when the caller may move on to what follows.
    bool update(sf::RectangleShape& sprite, sf::RectangleShape& shadow, sf::RectangleShape& bodyBox,
                bool mirrored, bool useSheetB, const FrameOffsets& bodyX, const FrameOffsets& bodyY,
                sf::Vector2f position, const std::vector<sf::RectangleShape>& bodyBoxes,
                sf::RectangleShape& attackBox, const FrameOffsets& attackX,
                const FrameOffsets& attackY, const std::vector<sf::RectangleShape>& attackBoxes);

    // Every cell the strip can show, and the shadow cell under each.
    std::vector<sf::IntRect> sheetCells() const;

    int currentFrame = 1;
    const sf::Texture* sheetA;
    const sf::Texture* sheetB;
    int frameCount;
    bool playsThrough;
    int holdIndex = 0;
    int holdTicks = 0;
    std::vector<sf::Vector2i> holdList;
    bool holding = false;
    sf::Vector2i startCell;
    sf::Vector2i currentCell;
    sf::Vector2i cellSize;
    sf::Vector2i step;
    std::vector<int> freezeList;
    int freezeCount;
    int freezeIndex = 0;
    int tickCounter = 0;
    int ticksPerFrame;

  private:
    void placeFrame(sf::RectangleShape& sprite, sf::RectangleShape& shadow, bool mirrored,
                    bool useSheetB) const;
    bool isFrozen() const;
    void countHold();
};

// What a fighter plays in one state: up to three strips in a row, the
// displacement per step and the box offsets shared by all its strips.
struct AnimationSet {
    AnimationSet() = default;
    AnimationSet(const Animation& first);

    void add(const Animation& animation);
    void rewind();
    void releaseFreeze();

    std::vector<Animation> animations;
    int currentIndex = 0;
    int count = 0;
    sf::Vector2f displacement;
    FrameOffsets bodyX = {};
    FrameOffsets bodyY = {};
    FrameOffsets attackX = {};
    FrameOffsets attackY = {};
};
