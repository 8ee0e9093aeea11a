/*
 * Steps through a strip of evenly spaced frames on a sprite sheet, cutting the current frame into
 * the sprite and its shadow and placing the body and attack boxes for it. Each update call counts
 * one logic tick. Every ticksPerFrame ticks the strip moves on, unless a freeze entry or a hold
 * entry keeps its frame. AnimationSet groups the strips played in one state, and its rewind and
 * releaseFreeze reset or unlock them from outside.
 */
#include "fighters/Animation.hpp"

#include <utility>

namespace {

// Neighbouring cells on a sheet are this many pixels apart.
constexpr int CellGap = 5;
// Each frame's shadow is drawn from the cell this far below it.
constexpr int ShadowRowOffset = 228;

// A negative width makes SFML read the rectangle right to left, which mirrors the image. Cell
// (100, 0) with size (80, 120) becomes (180, 0, −80, 120).
sf::IntRect cellRect(sf::Vector2i cell, sf::Vector2i size, bool mirrored) {
    if (mirrored) {
        return {cell.x + size.x, cell.y, -size.x, size.y};
    }
    return {cell.x, cell.y, size.x, size.y};
}

// Copies the frame's box shape when the list has one, then places it inside
// the sprite, mirrored about the sprite's width when the fighter faces left.
void placeBox(sf::RectangleShape& box, const std::vector<sf::RectangleShape>& boxes, int frame,
              float offsetX, float offsetY, sf::Vector2f position, float spriteWidth,
              bool mirrored) {
    // When the list has fewer than frame entries, the box keeps the shape it already had and is
    // only moved.
    if (static_cast<int>(boxes.size()) >= frame) {
        box = boxes[frame - 1];
    }
    // When mirrored, the offset counts from the right edge. For a sprite 200 wide, offset 30 and a
    // box 50 wide, x = position.x + 120, so the box's right edge ends 30 short of the sprite's.
    const float x =
        mirrored ? position.x + spriteWidth - (offsetX + box.getSize().x) : position.x + offsetX;
    box.setPosition(x, position.y + offsetY);
}

} // namespace

// The step is one cell width plus the 5-pixel gap, negated for a reversed strip, so cells 80 wide
// move 85 per frame. freezeCount reads this->freezeList because the parameter has already been
// moved from.
Animation::Animation(int frameCount, const sf::Texture* sheetA, const sf::Texture* sheetB,
                     sf::Vector2i startCell, sf::Vector2i cellSize, bool reverse, bool playsThrough,
                     std::vector<sf::Vector2i> holdList, std::vector<int> freezeList,
                     int ticksPerFrame)
    : sheetA(sheetA), sheetB(sheetB), frameCount(frameCount), playsThrough(playsThrough),
      holdList(std::move(holdList)), startCell(startCell), currentCell(startCell),
      cellSize(cellSize), step(reverse ? -(cellSize.x + CellGap) : cellSize.x + CellGap, 0),
      freezeList(std::move(freezeList)), freezeCount(static_cast<int>(this->freezeList.size())),
      ticksPerFrame(ticksPerFrame) {}

bool Animation::update(sf::RectangleShape& sprite, sf::RectangleShape& shadow,
                       sf::RectangleShape& bodyBox, bool mirrored, bool useSheetB,
                       const FrameOffsets& bodyX, const FrameOffsets& bodyY, sf::Vector2f position,
                       const std::vector<sf::RectangleShape>& bodyBoxes,
                       sf::RectangleShape& attackBox, const FrameOffsets& attackX,
                       const FrameOffsets& attackY,
                       const std::vector<sf::RectangleShape>& attackBoxes) {
    // The frame is drawn before the tick is counted, so what is shown is the frame current on
    // entry. Offsets are read at frame − 1, so frameCount must not exceed MaxStripFrames.
    const int frame = currentFrame;
    const float spriteWidth = sprite.getSize().x;
    placeBox(bodyBox, bodyBoxes, frame, bodyX[frame - 1], bodyY[frame - 1], position, spriteWidth,
             mirrored);
    placeBox(attackBox, attackBoxes, frame, attackX[frame - 1], attackY[frame - 1], position,
             spriteWidth, mirrored);
    placeFrame(sprite, shadow, mirrored, useSheetB);

    ++tickCounter;
    if (tickCounter < ticksPerFrame) {
        return false;
    }
    tickCounter = 0;
    // A frozen frame stays until releaseFreeze moves freezeIndex past it, and update alone never
    // does that.
    if (isFrozen()) {
        return false;
    }
    countHold();
    if (!holding) {
        currentCell += step;
        ++currentFrame;
    }
    // Running past the last frame wraps to frame 1 and the start cell, and always reports true.
    if (currentFrame > frameCount) {
        currentFrame = 1;
        holdIndex = 0;
        currentCell = startCell;
        holding = false;
        return true;
    }
    // Otherwise, a strip that plays through reports false until it wraps. A strip that does not
    // play through reports true at the end of every period that is not frozen or held.
    return !playsThrough;
}

std::vector<sf::IntRect> Animation::sheetCells() const {
    std::vector<sf::IntRect> cells;
    for (int frame = 0; frame < frameCount; ++frame) {
        // Two unmirrored rectangles per frame, the frame and then its shadow, so 4 frames give 8.
        const sf::Vector2i cell = startCell + step * frame;
        cells.push_back(cellRect(cell, cellSize, false));
        cells.push_back(cellRect(cell + sf::Vector2i(0, ShadowRowOffset), cellSize, false));
    }
    return cells;
}

void Animation::placeFrame(sf::RectangleShape& sprite, sf::RectangleShape& shadow, bool mirrored,
                           bool useSheetB) const {
    // The shadow always comes from sheetA, whichever sheet the sprite uses.
    shadow.setTexture(sheetA);
    sprite.setTexture(useSheetB ? sheetB : sheetA);
    sprite.setTextureRect(cellRect(currentCell, cellSize, mirrored));
    shadow.setTextureRect(
        cellRect(currentCell + sf::Vector2i(0, ShadowRowOffset), cellSize, mirrored));
}

bool Animation::isFrozen() const {
    return freezeIndex < freezeCount && freezeList[freezeIndex] == currentFrame;
}

// A hold entry (frame, extra) keeps that frame on screen for `extra` more periods.
void Animation::countHold() {
    // Take the entry (3, 2). At the first period end on frame 3, holdTicks becomes 1 and the frame
    // holds. At the second it becomes 2 and still holds. At the third, 3 > 2, so the entry is used
    // up and the frame advances: three periods shown in all.
    if (holdIndex >= static_cast<int>(holdList.size()) || holdList[holdIndex].x != currentFrame) {
        return;
    }
    holding = true;
    ++holdTicks;
    if (holdTicks > holdList[holdIndex].y) {
        ++holdIndex;
        holdTicks = 0;
        holding = false;
    }
}

AnimationSet::AnimationSet(const Animation& first) {
    add(first);
}

void AnimationSet::add(const Animation& animation) {
    animations.push_back(animation);
    // count is kept equal to the number of strips, and rewind and releaseFreeze use it as the
    // bound.
    count = static_cast<int>(animations.size());
}

void AnimationSet::rewind() {
    for (int i = 0; i < count; ++i) {
        Animation& strip = animations[i];
        strip.currentFrame = 1;
        strip.currentCell = strip.startCell;
        strip.holdIndex = 0;
        // freezeIndex is reset here, not when update wraps, so a looping strip passes each freeze
        // entry once until it is rewound.
        strip.freezeIndex = 0;
    }
    currentIndex = 0;
}

// An empty set (a state without data) has no strip to release.
void AnimationSet::releaseFreeze() {
    if (currentIndex < count) {
        ++animations[currentIndex].freezeIndex;
    }
}
