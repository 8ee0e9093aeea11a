#pragma once

#include "fighters/Animation.hpp"
#include "fighters/Fighter.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

// The playable characters, each built once at start-up.
Fighter buildTavoRenn();
Fighter buildVantrix();
Fighter buildMirelVasque();
Fighter buildDorsanPell();

// Sheet cells in sheet pixels; a fighter's sprite is three times a cell.
const sf::Vector2i sheetCellSize(229, 219);
constexpr int sheetCellGap = 5;
constexpr int shadowDrop = 228;
const sf::Vector2f spriteSize(687, 657);

// Where a fighter stands inside its sprite, in view units: the box corners and
// the character art both follow it.
constexpr float bodyLineX = 297;   // centre of the body at rest
constexpr float groundLineY = 546; // under the feet
constexpr float airCentreY = 264;  // middle of a body in the air
// Hit reactions have no hurt boxes of their own; their corners are placed for
// a body of this size.
const sf::Vector2f reactionSize(96, 390);
const sf::Vector2f crouchingReactionSize(105, 270);

// One strip of a character's sheet, as the character tables list it.
struct StripRow {
    int frames;
    sf::Vector2i startCell;
    bool reversed;
    bool playsThrough;
    int ticks;
    std::vector<sf::Vector2i> holds;
    std::vector<int> freezes;
};

// What one state plays: its strips in play order and its step per logic step.
struct SetRow {
    int state;
    std::vector<StripRow> strips;
    sf::Vector2f displacement{};
};

// A box size in view units standing for `frames` frames alike.
struct BoxRun {
    int width;
    int height;
    int frames = 1;
};
using BoxRuns = std::vector<BoxRun>;

// A state's hurt boxes and attack boxes, frame by frame; an empty attack
// list means the state has none.
struct BoxRow {
    int state;
    BoxRuns hurt;
    BoxRuns attack{};
};

// Box corners fixed by the character's data for frames first to last, where
// the placement rule does not decide them.
struct CornerRow {
    int state;
    int firstFrame;
    int lastFrame;
    sf::Vector2f hurt;
    sf::Vector2f attack;
};

// A state whose hurt-box corners go on past its longest strip.
struct PlacedFrames {
    int state;
    int frames;
};

struct RosterData {
    std::string sheetA;
    std::string sheetB;
    bool isMale;
    bool hasSpecial;
    std::vector<SetRow> sets;
    std::vector<BoxRow> boxes;
    // States whose hurt-box corners are all 0: falls and the like.
    std::vector<int> restingStates;
    std::vector<CornerRow> corners;
    std::vector<PlacedFrames> placedFrames;
};

// Each character's tables, made on first use so that other tools can read them
// from their own static set-up.
const RosterData& tavoRennRoster();
const RosterData& vantrixRoster();
const RosterData& mirelVasqueRoster();
const RosterData& dorsanPellRoster();

// The four offset tables of one state's set.
struct BoxCorners {
    FrameOffsets bodyX = {};
    FrameOffsets bodyY = {};
    FrameOffsets attackX = {};
    FrameOffsets attackY = {};
};

// One size per frame, the runs written out.
std::vector<sf::Vector2f> expandRuns(const BoxRuns& runs);

const BoxRow* findBoxes(const RosterData& data, int state);

// Where each frame's boxes sit inside the sprite: the character's fixed
// corners where it has them, otherwise the one placement rule of the roster.
BoxCorners placeBoxes(const RosterData& data, const SetRow& set);

// Every cell and shadow cell of every strip in the character's tables.
std::vector<sf::IntRect> rosterSheetCells(const RosterData& data);

// The character's sheet with its key colour made transparent, packed with the given cells
// once and kept for the run: every fighter copy points at it.
const sf::Texture* loadSheet(const std::string& path, const std::vector<sf::IntRect>& cells);
// Starts decoding both sheets of every character as loadSheet will ask for them.
void prefetchRosterSheets();

Fighter buildFighter(const RosterData& data);
