/*
 * Checks the data the four character builders produce: animation sets and their strips, hurt and
 * attack box lists with their per-frame corners, and how sprite sheets are loaded and shared. The
 * characters table and the Tavo to Dorsan enum index the same order. roster keeps one built
 * fighter per character in a function-local static that every test reads, so a test that must
 * change a fighter copies it first. Helpers pick a strip out of a set, measure a set's longest
 * strip, play a copy of a strip to see which sheet cell it cuts, and list the frames whose attack
 * box has area. The last tests build fighters from missing sheet paths and load a small generated
 * image to check key-colour removal in the packed sheet.
 */
#include "fighters/roster/RosterBuilder.hpp"
#include "graphics/PackedSheet.hpp"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Pairs a name, used in traces, the off-column labels and the missing sheet paths, with the
// character's builder and its roster data accessor.
struct Character {
    const char* name;
    Fighter (*build)();
    const RosterData& (*data)();
};

const Character characters[] = {
    {"TavoRenn", buildTavoRenn, tavoRennRoster},
    {"Vantrix", buildVantrix, vantrixRoster},
    {"MirelVasque", buildMirelVasque, mirelVasqueRoster},
    {"DorsanPell", buildDorsanPell, dorsanPellRoster},
};
// Indexes characters, roster and the per-character case tables; its order must match the
// characters array.
enum { Tavo, Vantrix, Mirel, Dorsan };

// Each character is built once; the tests only read the fighters.
const Fighter& roster(int character) {
    // Built on the first call and kept for the rest of the process; the order here must match the
    // enum.
    static const Fighter fighters[] = {buildTavoRenn(), buildVantrix(), buildMirelVasque(),
                                       buildDorsanPell()};
    return fighters[character];
}

// Uses at(), so a missing state or strip index throws instead of reading past the map or vector.
const Animation& strip(int character, int state, int index = 0) {
    return roster(character).animations.at(state).animations.at(index);
}

// Returns 0 for a set with no strips. Sets with several strips, such as the jumps, are measured by
// their longest one, which bounds the frames the tests treat as shown.
int longestStrip(const AnimationSet& set) {
    int longest = 0;
    for (const Animation& animation : set.animations)
        longest = std::max(longest, animation.frameCount);
    return longest;
}

// Plays a copy of the strip, its freezes released, until it shows the frame,
// and returns the cell cut for it.
sf::Vector2i cellShown(Animation animation, int frame) {
    // Scratch shapes: update needs a sprite, a shadow, a body and an attack shape, but only the
    // sprite's texture rect is read back; the offsets and box lists are empty.
    sf::RectangleShape sprite(spriteSize), shadow(spriteSize), body, attack;
    const FrameOffsets none = {};
    const std::vector<sf::RectangleShape> noBoxes;
    animation.freezeCount = 0;
    // Bounded at 100 updates, so a frame the strip never reaches ends the loop instead of hanging,
    // and the cell returned is then wherever the strip stopped.
    for (int step = 0; step < 100 && animation.currentFrame != frame; ++step)
        animation.update(sprite, shadow, body, false, false, none, none, {}, noBoxes, attack, none,
                         none, noBoxes);
    // One more update after the frame is reached, then the sprite's texture rect is read as the
    // cell.
    animation.update(sprite, shadow, body, false, false, none, none, {}, noBoxes, attack, none,
                     none, noBoxes);
    const sf::IntRect rect = sprite.getTextureRect();
    return {rect.left, rect.top};
}

// Frames are 1-based and limited both by the longest strip and by the list's length, so entries
// kept beyond the strip never count. A box counts only with positive width and height; a list
// whose only such entries are the third and sixth gives {3, 6}.
std::vector<int> hitFrames(int character, int state) {
    std::vector<int> frames;
    const auto& boxes = roster(character).attackBoxes.at(state);
    const int shown = longestStrip(roster(character).animations.at(state));
    for (int frame = 1; frame <= shown && frame <= static_cast<int>(boxes.size()); ++frame) {
        const sf::Vector2f size = boxes[frame - 1].getSize();
        if (size.x > 0 && size.y > 0)
            frames.push_back(frame);
    }
    return frames;
}

std::set<int> keysOf(const BoxListMap& lists) {
    std::set<int> keys;
    for (const auto& entry : lists)
        keys.insert(entry.first);
    return keys;
}

// States every character must have; 37 and 42 are checked separately, and 33 only for some
// characters.
const std::set<int> namedStates = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12,
                                   13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25,
                                   26, 27, 28, 29, 30, 32, 34, 38, 39, 40, 41};
// Exactly the states that carry an attack box list, for all four characters.
const std::set<int> attackListStates = {6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19};

} // namespace

TEST(Roster, EachCharacterHasItsSetsListsAndTraits) {
    struct Case {
        int sets;
        int strips;
        bool hasState33;
        bool isMale;
        bool hasSpecial;
        std::string sheet;
    };
    // The 35 named states plus 37 and 42 give 37 sets, and state 33 makes 38. Each character has
    // three more strips than sets, the extra strips belonging to sets that hold several.
    const Case cases[] = {
        {38, 41, true, true, true, "Tavo_Renn"},
        {37, 40, false, true, false, "Vantrix"},
        {37, 40, false, false, true, "Mirel_Vasque"},
        {38, 41, true, true, true, "Dorsan_Pell"},
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        const Fighter& fighter = roster(c);
        EXPECT_EQ(static_cast<int>(fighter.animations.size()), cases[c].sets);
        int strips = 0;
        for (const auto& entry : fighter.animations) {
            // Each set's count must equal the size of its strip vector, and the set must start on
            // strip 0.
            EXPECT_EQ(entry.second.count, static_cast<int>(entry.second.animations.size()));
            EXPECT_EQ(entry.second.currentIndex, 0);
            strips += entry.second.count;
        }
        EXPECT_EQ(strips, cases[c].strips);
        for (int state : namedStates)
            EXPECT_EQ(fighter.animations.count(state), 1u) << "state " << state;
        EXPECT_EQ(fighter.animations.count(37), 1u);
        EXPECT_EQ(fighter.animations.count(42), 1u);
        EXPECT_EQ(fighter.animations.count(33), cases[c].hasState33 ? 1u : 0u);
        // 29 hurt-box lists for every character, whatever its number of sets.
        EXPECT_EQ(fighter.bodyBoxes.size(), 29u);
        EXPECT_EQ(keysOf(fighter.attackBoxes), attackListStates);
        EXPECT_EQ(fighter.isMale, cases[c].isMale);
        EXPECT_EQ(fighter.hasSpecial, cases[c].hasSpecial);
        EXPECT_EQ(fighter.state, StateIdle);
        EXPECT_EQ(fighter.sprite.getSize(), spriteSize);
        EXPECT_EQ(fighter.shadow.getSize(), spriteSize);
        // The second sheet's path is the first with a 2 before the extension, as in Vantrix.png
        // and Vantrix2.png.
        const std::string sheets = "resources/Sprites/Personajes/" + cases[c].sheet;
        EXPECT_EQ(characters[c].data().sheetA, sheets + ".png");
        EXPECT_EQ(characters[c].data().sheetB, sheets + "2.png");
    }
}

TEST(Roster, SampledStripsMatchTheCharacterTables) {
    // The freeze and hold lists are compared whole, so an extra or missing entry fails. Some
    // freeze lists name the same frame twice, such as {7, 7}, and must match that as well.
    struct Case {
        int character;
        int state;
        int index;
        int frames;
        sf::Vector2i startCell;
        int ticks;
        bool playsThrough;
        std::vector<int> freezes;
        std::vector<sf::Vector2i> holds;
    };
    const Case cases[] = {
        {Tavo, StateIdle, 0, 8, {32, 58}, 3, false, {}, {}},
        {Tavo, StateJumpDiagonal, 1, 7, {500, 3562}, 0, true, {7, 7}, {}},
        {Tavo, StatePullAttack, 0, 7, {32, 5600}, 2, true, {}, {{1, 1}}},
        {Tavo, StateVictory, 0, 14, {32, 8210}, 2, true, {14}, {}},
        {Vantrix, StateJumpUp, 1, 3, {2840, 3090}, 0, true, {3}, {}},
        {Vantrix, StateKnockedDown, 0, 5, {32, 4606}, 2, true, {2, 5}, {}},
        {Vantrix, 37, 0, 24, {32, 7688}, 2, true, {}, {}},
        {Vantrix, StateVictory, 0, 4, {32, 8810}, 2, true, {4}, {}},
        {Mirel, StateJumpDiagonal, 2, 3, {2372, 3090}, 2, true, {3}, {}},
        {Mirel, StateCrouch, 0, 3, {32, 2568}, 2, true, {2}, {}},
        {Mirel, StateAirPunch, 0, 3, {500, 3090}, 2, true, {3, 3}, {}},
        {Mirel, StateVictory, 0, 8, {32, 8782}, 2, true, {8}, {}},
        {Dorsan, StateAirPunch, 0, 2, {500, 3090}, 2, true, {2, 2}, {}},
        {Dorsan, StateForwardKick, 0, 10, {32, 2046}, 2, true, {}, {}},
        {Dorsan, StateDizzy, 0, 7, {32, 8330}, 2, true, {}, {}},
        {Dorsan, StatePullAttack, 0, 7, {32, 5600}, 2, true, {}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(characters[c.character].name) + " state " +
                     std::to_string(c.state));
        const Animation& animation = strip(c.character, c.state, c.index);
        EXPECT_EQ(animation.frameCount, c.frames);
        EXPECT_EQ(animation.startCell, c.startCell);
        EXPECT_EQ(animation.cellSize, sheetCellSize);
        EXPECT_EQ(animation.ticksPerFrame, c.ticks);
        EXPECT_EQ(animation.playsThrough, c.playsThrough);
        EXPECT_EQ(animation.freezeList, c.freezes);
        EXPECT_EQ(animation.holdList, c.holds);
    }
}

TEST(Roster, OnlyWalkingAndBeingPulledMoveTheFighter) {
    // Only these three states move the fighter, by these vectors for all four characters; every
    // other set's displacement must be zero.
    const std::map<int, sf::Vector2f> moving = {
        {StateWalkForward, {15, 0}},
        {StateWalkBack, {-10, 0}},
        {StatePulled, {5, 0}},
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        for (const auto& entry : roster(c).animations) {
            const auto found = moving.find(entry.first);
            const sf::Vector2f expected = found != moving.end() ? found->second : sf::Vector2f();
            EXPECT_EQ(entry.second.displacement, expected) << "state " << entry.first;
        }
    }
}

TEST(Roster, OnlyWalkingBackRunsBackwardsAndOnlyThePullHolds) {
    struct Case {
        std::set<int> reversed;
        std::set<int> holding;
    };
    // Per character: only walking back steps leftwards through the sheet, and only Tavo and Dorsan
    // give their pull attack a hold at {1, 1}.
    const Case cases[] = {
        {{StateWalkBack}, {StatePullAttack}},
        {{StateWalkBack}, {}},
        {{StateWalkBack}, {}},
        {{StateWalkBack}, {StatePullAttack}},
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        for (const auto& entry : roster(c).animations)
            for (const Animation& animation : entry.second.animations) {
                const bool reversed = cases[c].reversed.count(entry.first) > 0;
                // One cell step is a cell's width plus the gap. Every strip moves one step right
                // per frame, except walking back, which moves one step left.
                const int cellStep = sheetCellSize.x + sheetCellGap;
                EXPECT_EQ(animation.step, sf::Vector2i(reversed ? -cellStep : cellStep, 0))
                    << "state " << entry.first;
                const std::vector<sf::Vector2i> holds = cases[c].holding.count(entry.first)
                                                            ? std::vector<sf::Vector2i>{{1, 1}}
                                                            : std::vector<sf::Vector2i>{};
                EXPECT_EQ(animation.holdList, holds) << "state " << entry.first;
            }
    }
}

TEST(Roster, WalkingAndOtherStripsCutTheirCells) {
    struct Case {
        int character;
        int state;
        int frame;
        sf::Vector2i cell;
    };
    // Walking back runs the walk-forward cells in reverse: Tavo's walk forward goes from x 2138 on
    // frame 1 to 4010 on frame 9, eight steps of 234, and his walk back goes from 4010 to 2138. In
    // the last row, frame 15 lies 14 cells of 234 past frame 1.
    const Case cases[] = {
        {Tavo, StateWalkForward, 1, {2138, 58}},   {Tavo, StateWalkForward, 9, {4010, 58}},
        {Tavo, StateWalkBack, 1, {4010, 58}},      {Tavo, StateWalkBack, 9, {2138, 58}},
        {Vantrix, StateWalkBack, 1, {3776, 58}},   {Vantrix, StateWalkBack, 9, {1904, 58}},
        {Mirel, StateWalkBack, 1, {3776, 58}},     {Mirel, StateWalkBack, 9, {1904, 58}},
        {Mirel, StateHitHeavy, 1, {2137, 4084}},   {Mirel, StateHitHeavy, 6, {3307, 4084}},
        {Dorsan, StateWalkBack, 9, {1904, 58}},    {Dorsan, 33, 1, {2606, 6644}},
        {Dorsan, 33, 15, {2606 + 14 * 234, 6644}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(characters[c.character].name) + " state " +
                     std::to_string(c.state) + " frame " + std::to_string(c.frame));
        EXPECT_EQ(cellShown(strip(c.character, c.state), c.frame), c.cell);
    }
}

TEST(Roster, OnlyOneStartCellLiesOffItsColumn) {
    std::vector<std::string> offColumn;
    // Start cells must sit on columns at 32 plus a multiple of 234; x 500, for example, gives (500
    // - 32) / 234 = 2. Mirel's state 22 is the only strip whose start cell falls between columns.
    for (int c = 0; c < 4; ++c)
        for (const auto& entry : roster(c).animations)
            for (const Animation& animation : entry.second.animations)
                if ((animation.startCell.x - 32) % 234 != 0)
                    offColumn.push_back(std::string(characters[c].name) + " " +
                                        std::to_string(entry.first));
    EXPECT_EQ(offColumn, std::vector<std::string>{"MirelVasque 22"});
}

TEST(Roster, BothJumpsEndWithTheirOwnCopyOfTheLanding) {
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        // A copy, so advancing its strip leaves the shared roster fighter untouched.
        Fighter fighter = roster(c);
        AnimationSet& up = fighter.animations[StateJumpUp];
        AnimationSet& diagonal = fighter.animations[StateJumpDiagonal];
        // The landing is the last strip of each jump set; both landings must match in start cell,
        // length and freezes.
        Animation& upLanding = up.animations.back();
        const Animation& diagonalLanding = diagonal.animations.back();
        EXPECT_EQ(upLanding.startCell, diagonalLanding.startCell);
        EXPECT_EQ(upLanding.frameCount, diagonalLanding.frameCount);
        EXPECT_EQ(upLanding.freezeList, diagonalLanding.freezeList);

        sf::RectangleShape body, attack;
        // Three updates of the straight-up landing must move it off frame 1, while the diagonal
        // landing stays on its first frame and cell, so the two sets hold separate strips rather
        // than one shared strip.
        for (int step = 0; step < 3; ++step)
            upLanding.update(fighter.sprite, fighter.shadow, body, false, false, up.bodyX, up.bodyY,
                             {}, fighter.bodyBoxes[StateJumpUp], attack, up.attackX, up.attackY,
                             {});
        EXPECT_NE(upLanding.currentFrame, 1);
        EXPECT_EQ(diagonalLanding.currentFrame, 1);
        EXPECT_EQ(diagonalLanding.currentCell, diagonalLanding.startCell);
    }
}

TEST(Roster, AttacksHitOnlyOnTheirHitFrames) {
    using Frames = std::vector<int>;
    struct Case {
        int state;
        Frames frames[4]; // Tavo, Vantrix, Mirel, Dorsan
    };
    // Hit frames per state, in character order. Most attacks agree across the roster; the air
    // attacks and Dorsan's forward kick differ.
    const Case cases[] = {
        {StatePunch, {{3}, {3}, {3}, {3}}},
        {StateMultiPunch, {{3, 6}, {3, 6}, {3, 6}, {3, 6}}},
        {StateBackPunch, {{3}, {3}, {3}, {3}}},
        {StateForwardPunch, {{3}, {3}, {3}, {3}}},
        {StateForwardMultiPunch, {{3, 6}, {3, 6}, {3, 6}, {3, 6}}},
        {StateCrouchPunch, {{3}, {3}, {3}, {3}}},
        {StateAirPunch, {{3}, {3}, {2}, {2}}},
        {StateKick, {{4}, {4}, {4}, {4}}},
        {StateForwardKick, {{4}, {4}, {4}, {5}}},
        {StateLowKick, {{5}, {5}, {5}, {5}}},
        {StateCrouchKick, {{3}, {3}, {3}, {3}}},
        {StateAirKick, {{3}, {2}, {2}, {3}}},
    };
    for (const Case& c : cases) {
        for (int character = 0; character < 4; ++character) {
            SCOPED_TRACE(std::string(characters[character].name) + " state " +
                         std::to_string(c.state));
            EXPECT_EQ(hitFrames(character, c.state), c.frames[character]);
            // The attack box has a corner exactly where it has an area.
            const AnimationSet& set = roster(character).animations.at(c.state);
            const Frames& hits = c.frames[character];
            // Checked over every frame slot up to MaxStripFrames, not just the shown ones: the
            // attack corner must be nonzero on each hit frame and zero everywhere else.
            for (int frame = 1; frame <= MaxStripFrames; ++frame) {
                const bool hitsHere = std::count(hits.begin(), hits.end(), frame) > 0;
                EXPECT_EQ(set.attackX[frame - 1] != 0 || set.attackY[frame - 1] != 0, hitsHere)
                    << "frame " << frame;
            }
        }
    }
}

TEST(Roster, AttacksWithdrawTheirBoxAndFallingFightersCannotBeHit) {
    // Only Dorsan Pell's air punch keeps its box out once it has played through.
    const std::set<int> stillOut[] = {{}, {}, {}, {StateAirPunch}};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        const Fighter& fighter = roster(c);
        std::set<int> out;
        // Takes each attack list's last entry, which the test treats as the box left once the
        // attack has played through; only a box with some size counts as still out.
        for (const auto& entry : fighter.attackBoxes) {
            const sf::Vector2f last = entry.second.back().getSize();
            if (last.x > 0 || last.y > 0)
                out.insert(entry.first);
        }
        EXPECT_EQ(out, stillOut[c]);
        // Every hurt-box entry of the falling states must be empty.
        for (int state : {StateKnockedDown, StateSwept, StateDefeatedFall})
            for (const sf::RectangleShape& box : fighter.bodyBoxes.at(state))
                EXPECT_EQ(box.getSize(), sf::Vector2f(0, 0)) << "state " << state;
        // Getting up keeps the fall's empty box.
        EXPECT_EQ(fighter.bodyBoxes.count(StateGetUp), 0u);
    }
}

TEST(Roster, BoxListsExpandTheirRunsAndKeepUnreachedEntries) {
    struct Case {
        int character;
        int state;
        bool attack;
        size_t entries;
        int frame;
        sf::Vector2f size;
    };
    // entries is the list length, which can exceed the strip, and frame picks one 1-based entry to
    // check. Rows such as Tavo's multi-punch frame 9 check an unreached entry that is kept with
    // zero size.
    const Case cases[] = {
        {Tavo, StateMultiPunch, true, 9, 6, {129, 54}},
        {Tavo, StateMultiPunch, true, 9, 9, {0, 0}},
        {Tavo, StateKnockedDown, false, 7, 7, {0, 0}},
        {Vantrix, StateForwardMultiPunch, false, 10, 7, {90, 411}},
        {Vantrix, StateForwardKick, false, 8, 8, {93, 396}},
        {Vantrix, StateJumpUp, false, 4, 4, {87, 360}},
        {Vantrix, StatePullAttack, false, 7, 7, {0, 0}},
        {Vantrix, 42, false, 4, 4, {114, 399}},
        {Mirel, StateKick, false, 9, 5, {102, 402}},
        {Mirel, StateForwardKick, true, 9, 4, {141, 159}},
        {Mirel, StateForwardKick, true, 9, 9, {0, 0}},
        {Mirel, StateCrouchBlock, false, 3, 3, {102, 267}},
        {Dorsan, StateIdle, false, 7, 7, {111, 390}},
        {Dorsan, StateForwardKick, true, 10, 5, {192, 189}},
        {Dorsan, StateCrouchKick, false, 5, 2, {156, 153}},
        {Dorsan, StateAirPunch, true, 2, 2, {141, 111}},
        {Dorsan, StateTurn, false, 3, 3, {108, 387}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(characters[c.character].name) + " state " +
                     std::to_string(c.state));
        const Fighter& fighter = roster(c.character);
        const auto& list = (c.attack ? fighter.attackBoxes : fighter.bodyBoxes).at(c.state);
        ASSERT_EQ(list.size(), c.entries);
        EXPECT_EQ(list[c.frame - 1].getSize(), c.size);
        // Attack boxes are filled opaque red and hurt boxes opaque green.
        EXPECT_EQ(list[c.frame - 1].getFillColor(),
                  c.attack ? sf::Color(255, 0, 0, 255) : sf::Color(0, 255, 0, 255));
    }
}

TEST(Roster, FixedCornersAreKept) {
    struct Case {
        int character;
        int state;
        int frame;
        sf::Vector2f hurt;
        sf::Vector2f attack;
    };
    // hurt and attack are the expected bodyX/bodyY and attackX/attackY corners on the given
    // 1-based frame; {0, 0} means no corner.
    const Case cases[] = {
        {Tavo, StateIdle, 1, {249, 177}, {0, 0}},
        {Tavo, StatePunch, 3, {324, 147}, {417, 219}},
        {Tavo, StateLowKick, 5, {258, 372}, {411, 468}},
        {Tavo, StateJumpUp, 2, {0, 0}, {0, 0}},
        {Vantrix, StateMultiPunch, 6, {321, 159}, {381, 219}},
        {Vantrix, StateAirKick, 2, {270, 105}, {384, 156}},
        {Vantrix, StateJumpUp, 3, {0, 0}, {0, 0}},
        {Mirel, StateCrouch, 2, {255, 333}, {0, 0}},
        {Mirel, StateLowKick, 5, {243, 327}, {396, 462}},
        {Mirel, StateHitLight, 1, {243, 159}, {0, 0}},
        {Dorsan, StateMultiPunch, 3, {336, 162}, {405, 213}},
        {Dorsan, StateAirPunch, 2, {345, 141}, {423, 216}},
        {Dorsan, StateHitLight, 1, {204, 162}, {0, 0}},
        {Dorsan, StateTurn, 4, {0, 0}, {0, 0}},
        {Dorsan, 42, 4, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(characters[c.character].name) + " state " +
                     std::to_string(c.state) + " frame " + std::to_string(c.frame));
        const AnimationSet& set = roster(c.character).animations.at(c.state);
        EXPECT_EQ(sf::Vector2f(set.bodyX[c.frame - 1], set.bodyY[c.frame - 1]), c.hurt);
        EXPECT_EQ(sf::Vector2f(set.attackX[c.frame - 1], set.attackY[c.frame - 1]), c.attack);
    }
}

TEST(Roster, RestingStatesAndUnreachedFramesHaveNoCorners) {
    using Frames = std::set<std::pair<int, int>>; // state, frame
    struct Case {
        std::set<int> resting;
        Frames fixedAtZero;
        Frames placedBeyondStrip;
    };
    // States whose hurt corners are zero for every character; with() adds each character's own
    // resting states to them.
    const std::set<int> falls = {24, 25, 26, 27, 30, 37, 38};
    // Takes the set by value, so each call returns a new set and falls stays unchanged.
    auto with = [&](std::set<int> more) {
        more.insert(falls.begin(), falls.end());
        return more;
    };
    const Case cases[] = {
        {with({33}), {{StateJumpUp, 2}}, {}},
        {with({29}), {{StateJumpUp, 2}, {StateJumpUp, 3}}, {}},
        {with({28, 29}),
         {{StateJumpUp, 2}},
         {{StateForwardKick, 8}, {StateForwardKick, 9}, {StateCrouchBlock, 3}}},
        {with({33}), {{StateJumpUp, 2}, {StateTurn, 4}, {42, 4}}, {}},
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        const Case& expected = cases[c];
        for (const auto& entry : roster(c).animations) {
            const AnimationSet& set = entry.second;
            const int shown = longestStrip(set);
            for (int frame = 1; frame <= MaxStripFrames; ++frame) {
                const std::pair<int, int> key(entry.first, frame);
                // A corner is expected exactly when the state is not resting, the frame is not
                // listed as fixed at zero, and the frame is shown or listed as placed beyond the
                // strip. For Mirel, frames 8 and 9 of the forward kick are placed beyond the strip
                // and must have corners.
                const bool placed = !expected.resting.count(entry.first) &&
                                    !expected.fixedAtZero.count(key) &&
                                    (frame <= shown || expected.placedBeyondStrip.count(key));
                const bool zero = set.bodyX[frame - 1] == 0 && set.bodyY[frame - 1] == 0;
                EXPECT_EQ(zero, !placed) << "state " << entry.first << " frame " << frame;
                // Beyond the longest strip, attack corners must always be zero.
                if (frame > shown) {
                    EXPECT_TRUE(set.attackX[frame - 1] == 0 && set.attackY[frame - 1] == 0);
                }
            }
        }
    }
}

TEST(Roster, EveryBoxSitsOnTheGridInsideTheSprite) {
    // The largest corner each character's data allows (none given for the first two).
    const float largestCorner[] = {spriteSize.x, spriteSize.x, 462, 465};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        const Fighter& fighter = roster(c);
        for (const auto& entry : fighter.animations) {
            const AnimationSet& set = entry.second;
            // Checks one corner table against its box list. Each coordinate must be a multiple of
            // 3 between 0 and the character's bound. Where the list has an entry for the frame,
            // the box must end within the sprite; frames past the list, and states without a list,
            // get only the coordinate checks.
            auto check = [&](const float* xs, const float* ys, const BoxListMap& lists) {
                const auto list = lists.find(entry.first);
                for (int frame = 0; frame < MaxStripFrames; ++frame) {
                    for (float value : {xs[frame], ys[frame]}) {
                        EXPECT_EQ(std::fmod(value, 3.f), 0.f) << "state " << entry.first;
                        EXPECT_GE(value, 0.f);
                        EXPECT_LE(value, largestCorner[c]) << "state " << entry.first;
                    }
                    if (list == lists.end() || frame >= static_cast<int>(list->second.size()))
                        continue;
                    const sf::Vector2f size = list->second[frame].getSize();
                    EXPECT_LE(xs[frame] + size.x, spriteSize.x) << "state " << entry.first;
                    EXPECT_LE(ys[frame] + size.y, spriteSize.y) << "state " << entry.first;
                }
            };
            check(set.bodyX, set.bodyY, fighter.bodyBoxes);
            check(set.attackX, set.attackY, fighter.attackBoxes);
        }
    }
    // Dorsan Pell's multi-punch keeps his body at one height band.
    const AnimationSet& multiPunch = roster(Dorsan).animations.at(StateMultiPunch);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_GE(multiPunch.bodyY[frame], 138);
        EXPECT_LE(multiPunch.bodyY[frame], 168);
    }
}

TEST(Roster, HurtBoxesStandOnTheGroundAndStrikesReachForward) {
    // Standing poses put the feet on one line, and a blow reaches past the body's
    // front, so the fighters meet where their pictures do.
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        const Fighter& fighter = roster(c);
        for (int state : {StateIdle, StateWalkForward, StateBlock, StatePunch, StateKick}) {
            const AnimationSet& set = fighter.animations.at(state);
            const auto& hurt = fighter.bodyBoxes.at(state);
            // Feet are the hurt corner's y plus the box's height; every shown frame of these
            // standing states must land within 9 of 546.
            for (int frame = 1; frame <= longestStrip(set); ++frame) {
                const float feet = set.bodyY[frame - 1] + hurt[frame - 1].getSize().y;
                EXPECT_NEAR(feet, 546, 9) << "state " << state << " frame " << frame;
            }
        }
        for (int state : attackListStates) {
            const AnimationSet& set = fighter.animations.at(state);
            for (int frame : hitFrames(c, state)) {
                // On each hit frame the attack box's right edge must lie beyond the hurt box's
                // right edge.
                const float bodyFront =
                    set.bodyX[frame - 1] + fighter.bodyBoxes.at(state)[frame - 1].getSize().x;
                const float reach =
                    set.attackX[frame - 1] + fighter.attackBoxes.at(state)[frame - 1].getSize().x;
                EXPECT_GT(reach, bodyFront) << "state " << state << " frame " << frame;
            }
        }
    }
}

TEST(Roster, ABuilderWithoutItsSheetsStillBuildsTheWholeFighter) {
    for (const Character& character : characters) {
        SCOPED_TRACE(character.name);
        // A copy of the character's data with both sheet paths pointing at files that do not
        // exist.
        RosterData missing = character.data();
        missing.sheetA = std::string("no/such/") + character.name + ".png";
        missing.sheetB = std::string("no/such/") + character.name + "2.png";
        const Fighter fighter = buildFighter(missing);
        const Fighter& withSheets = character.build();
        EXPECT_EQ(fighter.animations.size(), withSheets.animations.size());
        EXPECT_EQ(keysOf(fighter.bodyBoxes), keysOf(withSheets.bodyBoxes));
        EXPECT_EQ(keysOf(fighter.attackBoxes), keysOf(withSheets.attackBoxes));
        // The sheet pointer is still set, to a texture of size 0 by 0, so the strips hold a
        // texture rather than null.
        const Animation& idle = fighter.animations.at(StateIdle).animations.front();
        ASSERT_NE(idle.sheetA, nullptr);
        EXPECT_EQ(idle.sheetA->getSize(), sf::Vector2u(0, 0));
    }
}

TEST(Roster, SheetsAreLoadedOnceAndSharedByEveryCopy) {
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(characters[c].name);
        // Compares the cached fighter, a copy of it and a fresh build: every strip in all three
        // must point to the same two sheet textures.
        const Fighter copy = roster(c);
        const Fighter rebuilt = characters[c].build();
        const Animation& first = roster(c).animations.at(StateIdle).animations.front();
        ASSERT_NE(first.sheetA, nullptr);
        ASSERT_NE(first.sheetB, nullptr);
        EXPECT_NE(first.sheetA, first.sheetB);
        for (const Fighter* fighter : {&roster(c), &copy, &rebuilt})
            for (const auto& entry : fighter->animations)
                for (const Animation& animation : entry.second.animations) {
                    EXPECT_EQ(animation.sheetA, first.sheetA);
                    EXPECT_EQ(animation.sheetB, first.sheetB);
                }
        // Neighbouring characters must not share a first sheet.
        if (c > 0) {
            EXPECT_NE(first.sheetA,
                      roster(c - 1).animations.at(StateIdle).animations.front().sheetA);
        }
    }
}

TEST(Roster, SheetsLoseTheirKeyColour) {
    // Named for the process: other runs of the suite, beside this one, write their own.
    const std::string path =
        testing::TempDir() + "roster_key_colour_" + std::to_string(getpid()) + ".png";
    sf::Image image;
    // A 2 by 1 image: the left texel keeps the fill colour, which the test treats as the key
    // colour, and the right texel gets another colour.
    image.create(2, 1, sf::Color(165, 231, 255));
    image.setPixel(1, 0, sf::Color(200, 40, 40));
    ASSERT_TRUE(image.saveToFile(path));

    // Registers two regions with the sheet: one covering only the key texel and one covering both
    // texels.
    const sf::Texture* sheet = loadSheet(path, {{0, 0, 1, 1}, {0, 0, 2, 1}});
    PackedSheet* packed = packedSheetOf(sheet);
    ASSERT_NE(packed, nullptr);
    // finish is called before any placement or page is read.
    packed->finish();
    const AtlasPlacement* keyOnly = packed->placementOf({0, 0, 1, 1});
    const AtlasPlacement* both = packed->placementOf({0, 0, 2, 1});
    // The file is removed before the assertions, which can return early, so a failure does not
    // leave it behind.
    std::remove(path.c_str());
    ASSERT_NE(keyOnly, nullptr);
    // A region made only of key colour gets no pieces at all.
    EXPECT_TRUE(keyOnly->pieces.empty());
    ASSERT_NE(both, nullptr);
    // The shown rect is trimmed to the non-key texel, at x 1.
    EXPECT_EQ(both->shown, sf::IntRect(1, 0, 1, 1));
    ASSERT_EQ(both->pieces.size(), 1u);
    const AtlasPiece& piece = both->pieces[0];
    const sf::Image page = packed->page(piece.page).copyToImage();
    EXPECT_EQ(page.getPixel(piece.at.x, piece.at.y), sf::Color(200, 40, 40, 255));
    // The key-coloured texel beside it comes along, made transparent.
    EXPECT_EQ(page.getPixel(piece.at.x - 1, piece.at.y).a, 0);
    // Asking again for the same path returns the same texture even after the file is deleted,
    // matching the sharing checked in SheetsAreLoadedOnceAndSharedByEveryCopy.
    EXPECT_EQ(loadSheet(path, {}), sheet);
}
