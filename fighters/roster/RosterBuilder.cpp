/*
 * Turns a character's tables into a Fighter. buildFighter collects every sheet cell the strips
 * use, gets both sheets through loadSheet's per-path cache, and builds one AnimationSet per state
 * with corners from placeBoxes, plus red attack and green hurt shape lists. placeBoxes stands each
 * frame's body on the ground line or centres it in the air, leaning it toward a hit frame or back
 * in a hit reaction. It puts the attack box off the body's front, snaps both to a 3-unit grid
 * inside the sprite, then lets the character's corner rows overwrite them.
 */
#include "fighters/roster/RosterBuilder.hpp"

#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetHolder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// How a body moves inside its sprite, in view units, beside the stance in the
// header. Every box corner that a character's data leaves open follows from
// these, so the four characters stand, lean and strike alike.
constexpr float lungeX = 72;        // the body leans into a blow on its hit frame
constexpr float recoilX = -36;      // and away from one that hits it
constexpr float reachOverlap = 18;  // a fist or foot box starts inside the body
constexpr float lowReachDrop = 3;   // a low kick reaches just under the feet
constexpr float fistHeight = 0.15f; // of the body, from its top
constexpr float footHeight = 0.2f;

const sf::Color attackBoxColour(255, 0, 0, 255);
const sf::Color hurtBoxColour(0, 255, 0, 255);

// Rounds to the nearest multiple of 3, with halves going away from zero as std::round does: 100
// gives 99, and 244.5 gives 246.
float snapToGrid(float value) {
    return 3 * std::round(value / 3);
}

// Snaps the corner and keeps the box inside the room. In the 687-wide sprite, a 96-wide box can
// start at most at 591, and a box wider than the room starts at 0.
float placeWithin(float corner, float size, float room) {
    return std::max(0.f, std::min(snapToGrid(corner), room - size));
}

// StateJumpUp is airborne only on frame 0, which its one-frame first strip shows. Its later frames
// come from the landing strip and are placed on the ground line.
bool isAirborne(int state, int frame) {
    switch (state) {
    case StateJumpUp:
        return frame == 0;
    case StateJumpDiagonal:
    case StateAirPunch:
    case StateAirKick:
        return true;
    default:
        return false;
    }
}

bool isHitReaction(int state) {
    return state >= StateHitLight && state <= StateHitCrouching;
}

bool isLowReach(int state) {
    return state == StateLowKick || state == StateCrouchKick;
}

bool isFootReach(int state) {
    return state == StateKick || state == StateForwardKick || state == StateAirKick;
}

bool hasArea(const sf::Vector2f& size) {
    return size.x > 0 && size.y > 0;
}

int longestStrip(const SetRow& set) {
    int longest = 0;
    for (const StripRow& strip : set.strips)
        longest = std::max(longest, strip.frames);
    return longest;
}

// Corners are placed for as many frames as the state's longest strip, or for a larger count from
// the character's placedFrames list, capped at MaxStripFrames.
int placedFrameCount(const RosterData& data, const SetRow& set) {
    int frames = longestStrip(set);
    for (const PlacedFrames& placed : data.placedFrames)
        if (placed.state == set.state)
            frames = std::max(frames, placed.frames);
    return std::min(frames, MaxStripFrames);
}

bool isResting(const RosterData& data, int state) {
    const auto& resting = data.restingStates;
    return std::find(resting.begin(), resting.end(), state) != resting.end();
}

// Frames past the end of a short list keep the list's last box, as the game does.
sf::Vector2f hurtSizeAt(const std::vector<sf::Vector2f>& hurt, int frame, int state) {
    if (!hurt.empty())
        return hurt[std::min<size_t>(frame, hurt.size() - 1)];
    // With no hurt list, whether for a hit reaction or any other state without a box row, the body
    // is taken as reactionSize, or crouchingReactionSize for StateHitCrouching.
    return state == StateHitCrouching ? crouchingReactionSize : reactionSize;
}

// Hit reactions lean back 36 on every frame. Otherwise each attack frame with area pulls the body
// forward 72 on that frame, 36 one frame either side and nothing two frames away, and the largest
// pull wins. A punch whose only hit is index 2 leans 0, 36, 72, 36, 0 over five frames.
float leanAt(int state, const std::vector<sf::Vector2f>& attack, int frame) {
    if (isHitReaction(state))
        return recoilX;
    float lean = 0;
    for (int hit = 0; hit < static_cast<int>(attack.size()); ++hit)
        if (hasArea(attack[hit]))
            lean = std::max(lean, lungeX * (1 - std::abs(frame - hit) / 2.f));
    return lean;
}

// The body is centred on bodyLineX plus the lean, standing on groundLineY or, when airborne,
// centred on airCentreY. A standing 111 by 390 body gives x = 297 - 55.5 = 241.5, snapped to 243,
// and y = 546 - 390 = 156.
sf::Vector2f placeBody(int state, int frame, const sf::Vector2f& size, float lean) {
    const float top = isAirborne(state, frame) ? airCentreY - size.y / 2 : groundLineY - size.y;
    return {placeWithin(bodyLineX + lean - size.x / 2, size.x, spriteSize.x),
            placeWithin(top, size.y, spriteSize.y)};
}

// The box starts 18 inside the body's front edge. Its top sits 15% down the body for fists and 20%
// for StateKick, StateForwardKick and StateAirKick. For low kicks its bottom sits 3 below the
// ground line, so a 93-high box tops at 546 + 3 - 93 = 456.
sf::Vector2f placeAttack(int state, const sf::Vector2f& body, const sf::Vector2f& bodySize,
                         const sf::Vector2f& size) {
    float top = body.y + snapToGrid(bodySize.y * fistHeight);
    if (isLowReach(state))
        top = groundLineY + lowReachDrop - size.y;
    else if (isFootReach(state))
        top = body.y + snapToGrid(bodySize.y * footHeight);
    return {placeWithin(body.x + bodySize.x - reachOverlap, size.x, spriteSize.x),
            placeWithin(top, size.y, spriteSize.y)};
}

// Corner-row frames are 1-based and inclusive, so rows 1 to 6 write indices 0 to 5. All four
// corners of those frames are replaced, zero attack corners included, and a later row for the same
// frame wins.
void applyCorners(const RosterData& data, int state, BoxCorners& corners) {
    for (const CornerRow& row : data.corners) {
        if (row.state != state)
            continue;
        for (int frame = row.firstFrame - 1; frame < row.lastFrame; ++frame) {
            corners.bodyX[frame] = row.hurt.x;
            corners.bodyY[frame] = row.hurt.y;
            corners.attackX[frame] = row.attack.x;
            corners.attackY[frame] = row.attack.y;
        }
    }
}

// Each row needs at least one strip, because the set starts from the first one; the rest are added
// in table order, which is play order.
AnimationSet buildSet(const SetRow& row, const BoxCorners& corners, const sf::Texture* sheetA,
                      const sf::Texture* sheetB) {
    std::vector<Animation> strips;
    for (const StripRow& strip : row.strips)
        strips.emplace_back(strip.frames, sheetA, sheetB, strip.startCell, sheetCellSize,
                            strip.reversed, strip.playsThrough, strip.holds, strip.freezes,
                            strip.ticks);
    AnimationSet set(strips.front());
    for (size_t i = 1; i < strips.size(); ++i)
        set.add(strips[i]);
    set.displacement = row.displacement;
    std::copy(std::begin(corners.bodyX), std::end(corners.bodyX), set.bodyX);
    std::copy(std::begin(corners.bodyY), std::end(corners.bodyY), set.bodyY);
    std::copy(std::begin(corners.attackX), std::end(corners.attackX), set.attackX);
    std::copy(std::begin(corners.attackY), std::end(corners.attackY), set.attackY);
    return set;
}

std::vector<sf::RectangleShape> buildBoxList(const BoxRuns& runs, sf::RectangleShape& prototype) {
    std::vector<sf::RectangleShape> list;
    for (const sf::Vector2f& size : expandRuns(runs)) {
        prototype.setSize(size);
        list.push_back(prototype);
    }
    return list;
}

sf::RectangleShape spriteShape() {
    sf::RectangleShape shape{sf::Vector2f(sheetCellSize)};
    shape.setSize(spriteSize);
    return shape;
}

const std::vector<sf::Color> fighterSheetKeys = {sheetKeyColour};

} // namespace

std::vector<sf::Vector2f> expandRuns(const BoxRuns& runs) {
    std::vector<sf::Vector2f> sizes;
    for (const BoxRun& run : runs)
        sizes.insert(sizes.end(), run.frames, sf::Vector2f(run.width, run.height));
    return sizes;
}

const BoxRow* findBoxes(const RosterData& data, int state) {
    for (const BoxRow& row : data.boxes)
        if (row.state == state)
            return &row;
    return nullptr;
}

BoxCorners placeBoxes(const RosterData& data, const SetRow& set) {
    BoxCorners corners;
    const BoxRow* boxes = findBoxes(data, set.state);
    const std::vector<sf::Vector2f> hurt =
        boxes ? expandRuns(boxes->hurt) : std::vector<sf::Vector2f>();
    const std::vector<sf::Vector2f> attack =
        boxes ? expandRuns(boxes->attack) : std::vector<sf::Vector2f>();
    // Resting states keep their hurt corners at 0, but their attack corners and corner rows still
    // apply.
    const bool resting = isResting(data, set.state);
    for (int frame = 0; frame < placedFrameCount(data, set); ++frame) {
        const sf::Vector2f bodySize = hurtSizeAt(hurt, frame, set.state);
        const sf::Vector2f body =
            placeBody(set.state, frame, bodySize, leanAt(set.state, attack, frame));
        if (!resting) {
            corners.bodyX[frame] = body.x;
            corners.bodyY[frame] = body.y;
        }
        if (frame < static_cast<int>(attack.size()) && hasArea(attack[frame])) {
            const sf::Vector2f reach = placeAttack(set.state, body, bodySize, attack[frame]);
            corners.attackX[frame] = reach.x;
            corners.attackY[frame] = reach.y;
        }
    }
    // Runs last, so the character's fixed corners overwrite whatever the rule placed, in resting
    // states as well.
    applyCorners(data, set.state, corners);
    return corners;
}

std::vector<sf::IntRect> rosterSheetCells(const RosterData& data) {
    std::vector<sf::IntRect> cells;
    for (const SetRow& row : data.sets) {
        // Builds each set without corners or textures only to read the cells its strips use. A
        // strip shared by two states adds its cells twice.
        for (const Animation& strip : buildSet(row, {}, nullptr, nullptr).animations) {
            const std::vector<sf::IntRect> stripCells = strip.sheetCells();
            cells.insert(cells.end(), stripCells.begin(), stripCells.end());
        }
    }
    return cells;
}

void prefetchRosterSheets() {
    for (const RosterData* data :
         {&tavoRennRoster(), &vantrixRoster(), &mirelVasqueRoster(), &dorsanPellRoster()}) {
        const std::vector<sf::IntRect> cells = rosterSheetCells(*data);
        prefetchSheet(data->sheetA, fighterSheetKeys, cells);
        prefetchSheet(data->sheetB, fighterSheetKeys, cells);
    }
}

const sf::Texture* loadSheet(const std::string& path, const std::vector<sf::IntRect>& cells) {
    // Held by the holder until the program ends: the fighters and all their copies point here.
    static std::map<std::string, const sf::Texture*> sheets;
    // operator[] inserts a null pointer for a new path, and the reference lets the check below
    // write the loaded texture straight into the map.
    const sf::Texture*& sheet = sheets[path];
    if (!sheet)
        sheet = SheetHolder::current().keep({path, fighterSheetKeys, cells});
    return sheet;
}

Fighter buildFighter(const RosterData& data) {
    // Sheet B has no shadows of its own, but a cell that shows nothing costs nothing.
    const std::vector<sf::IntRect> cells = rosterSheetCells(data);
    const sf::Texture* sheetA = loadSheet(data.sheetA, cells);
    const sf::Texture* sheetB = loadSheet(data.sheetB, cells);
    const sf::RectangleShape sprite = spriteShape();
    const sf::RectangleShape shadow = spriteShape();

    AnimationMap animations;
    for (const SetRow& row : data.sets)
        animations[row.state] = buildSet(row, placeBoxes(data, row), sheetA, sheetB);

    // One prototype serves both kinds of list; only its colour changes between them.
    sf::RectangleShape prototype(sf::Vector2f(0, 0));
    prototype.setFillColor(attackBoxColour);
    BoxListMap attackBoxes;
    for (const BoxRow& row : data.boxes)
        if (!row.attack.empty())
            attackBoxes[row.state] = buildBoxList(row.attack, prototype);
    prototype.setFillColor(hurtBoxColour);
    BoxListMap bodyBoxes;
    for (const BoxRow& row : data.boxes)
        bodyBoxes[row.state] = buildBoxList(row.hurt, prototype);

    return Fighter(std::move(animations), sprite, shadow, std::move(bodyBoxes),
                   std::move(attackBoxes), data.isMale, data.hasSpecial);
}
