// The four fighters' sheets, drawn from the roster's own tables: every cell a strip
// shows holds the fighter in that state's pose, the body filling the frame's hurt box
// and, on a hit frame, the fist or foot reaching through the attack box, so what hits
// in a fight is what the player sees. Each cell's shadow lies 228 pixels below it.
#include "fighters/roster/RosterBuilder.hpp"
#include "tools/art/FighterPoses.hpp"
#include "tools/art/Sheets.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr float viewUnitsPerPixel = 3.f;
const Colour shadowColour{10, 8, 14, 120};

struct Character {
    const RosterData& (*roster)();
    int fighterId;
};

const Character characters[] = {
    {tavoRennRoster, FighterTavoRenn},
    {vantrixRoster, FighterVantrix},
    {mirelVasqueRoster, FighterMirelVasque},
    {dorsanPellRoster, FighterDorsanPell},
};

Rect inPixels(sf::Vector2f corner, sf::Vector2f size) {
    return {corner.x / viewUnitsPerPixel, corner.y / viewUnitsPerPixel, size.x / viewUnitsPerPixel,
            size.y / viewUnitsPerPixel};
}

bool hasArea(sf::Vector2f size) {
    return size.x > 0 && size.y > 0;
}

// Where a body stands when the frame gives it no hurt box: at the frame's own corner
// if it has one, else on the body line.
Rect restingBody(int state, sf::Vector2f corner) {
    const sf::Vector2f size = state == StateHitCrouching ? crouchingReactionSize : reactionSize;
    if (corner.x == 0 && corner.y == 0)
        corner = {bodyLineX - size.x / 2, groundLineY - size.y};
    return inPixels(corner, size);
}

std::vector<int> hitFramesOf(const std::vector<sf::Vector2f>& attack) {
    std::vector<int> frames;
    for (size_t i = 0; i < attack.size(); ++i)
        if (hasArea(attack[i]))
            frames.push_back(static_cast<int>(i) + 1);
    return frames;
}

// One cell of a sheet with the frame that shows it first.
struct ShownCell {
    sf::Vector2i cell;
    const SetRow* set;
    int strip;
    int frame;
};

// Every cell that a strip of the character shows, each drawn for the first state, in
// state order, that shows it.
std::vector<ShownCell> shownCells(const RosterData& data) {
    std::vector<const SetRow*> sets;
    for (const SetRow& set : data.sets)
        sets.push_back(&set);
    std::sort(sets.begin(), sets.end(),
              [](const SetRow* a, const SetRow* b) { return a->state < b->state; });
    std::map<std::pair<int, int>, bool> seen;
    std::vector<ShownCell> cells;
    for (const SetRow* set : sets) {
        for (int strip = 0; strip < static_cast<int>(set->strips.size()); ++strip) {
            const StripRow& row = set->strips[strip];
            const int step = (sheetCellSize.x + sheetCellGap) * (row.reversed ? -1 : 1);
            for (int frame = 1; frame <= row.frames; ++frame) {
                const sf::Vector2i cell(row.startCell.x + step * (frame - 1), row.startCell.y);
                if (seen[{cell.x, cell.y}])
                    continue;
                seen[{cell.x, cell.y}] = true;
                cells.push_back({cell, set, strip, frame});
            }
        }
    }
    return cells;
}

PoseFrame poseFrame(const RosterData& data, const ShownCell& shown) {
    const SetRow& set = *shown.set;
    const BoxCorners corners = placeBoxes(data, set);
    const BoxRow* boxes = findBoxes(data, set.state);
    const std::vector<sf::Vector2f> hurt =
        boxes ? expandRuns(boxes->hurt) : std::vector<sf::Vector2f>();
    const std::vector<sf::Vector2f> attack =
        boxes ? expandRuns(boxes->attack) : std::vector<sf::Vector2f>();
    const int i = shown.frame - 1;
    const sf::Vector2f bodyCorner(corners.bodyX[i], corners.bodyY[i]);
    PoseFrame pose{set.state, shown.strip, shown.frame, set.strips[shown.strip].frames,
                   {},        false,       {},          hitFramesOf(attack)};
    // A box at the sprite's corner is one the data never placed: no body stands there.
    const bool placed = bodyCorner.x != 0 || bodyCorner.y != 0;
    if (i < static_cast<int>(hurt.size()) && hasArea(hurt[i]) && placed)
        pose.body = inPixels(bodyCorner, hurt[i]);
    else
        pose.body = restingBody(set.state, bodyCorner);
    if (i < static_cast<int>(attack.size()) && hasArea(attack[i])) {
        pose.strikes = true;
        pose.reach = inPixels({corners.attackX[i], corners.attackY[i]}, attack[i]);
    }
    return pose;
}

struct Extent {
    int width = 0;
    int height = 0;
};

// Just large enough for every cell and the shadow below it.
Extent sheetExtent(const RosterData& data) {
    Extent extent;
    for (const ShownCell& shown : shownCells(data)) {
        extent.width = std::max(extent.width, shown.cell.x + sheetCellSize.x);
        extent.height = std::max(extent.height, shown.cell.y + shadowDrop + sheetCellSize.y);
    }
    return extent;
}

Rect cellRect(sf::Vector2i cell, int drop) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y + drop),
            static_cast<float>(sheetCellSize.x), static_cast<float>(sheetCellSize.y)};
}

void drawShadow(Canvas& c, sf::Vector2i cell, const PoseFrame& pose, const Skeleton& figure) {
    const Rect body = trunkOf(figure);
    const bool aloft = isAirborne(pose);
    const float halfWidth = std::max(body.w * 0.55f, 14.f) * (aloft ? 0.7f : 1.f);
    const float ground = groundLineY / viewUnitsPerPixel;
    drawInCell(c, cellRect(cell, shadowDrop), [&](Canvas& layer, const Rect&) {
        const Point centre = body.centre();
        fillEllipse(layer, {centre.x - halfWidth, ground - 4.f, halfWidth * 2.f, 8.f},
                    withAlpha(shadowColour, aloft ? 80 : shadowColour.a));
    });
}

void drawSheet(Canvas& c, int character, int playerNumber) {
    const FighterLook& look = fighterLook(characters[character].fighterId);
    const Palette& palette = paletteFor(look, playerNumber);
    const RosterData& data = characters[character].roster();
    for (const ShownCell& shown : shownCells(data)) {
        const PoseFrame pose = poseFrame(data, shown);
        const Skeleton figure = poseFor(pose, look);
        drawInCell(c, cellRect(shown.cell, 0),
                   [&](Canvas& layer, const Rect&) { drawFigure(layer, figure, look, palette); });
        drawShadow(c, shown.cell, pose, figure);
    }
}

// One sheet is one part of the generator's work, run beside the others.
template <int character, int playerNumber> void drawPart(Canvas& c) {
    drawSheet(c, character, playerNumber);
}

Sheet characterSheet(int character, int playerNumber, DrawPart draw) {
    const RosterData& data = characters[character].roster();
    const Extent extent = sheetExtent(data);
    return {playerNumber == 1 ? data.sheetA : data.sheetB,
            extent.width,
            extent.height,
            sheetKey,
            {draw}};
}

const SheetRegistration tavoRenn{characterSheet(0, 1, drawPart<0, 1>)};
const SheetRegistration tavoRenn2{characterSheet(0, 2, drawPart<0, 2>)};
const SheetRegistration vantrix{characterSheet(1, 1, drawPart<1, 1>)};
const SheetRegistration vantrix2{characterSheet(1, 2, drawPart<1, 2>)};
const SheetRegistration mirelVasque{characterSheet(2, 1, drawPart<2, 1>)};
const SheetRegistration mirelVasque2{characterSheet(2, 2, drawPart<2, 2>)};
const SheetRegistration dorsanPell{characterSheet(3, 1, drawPart<3, 1>)};
const SheetRegistration dorsanPell2{characterSheet(3, 2, drawPart<3, 2>)};

} // namespace
