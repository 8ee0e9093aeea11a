/*
 * Defines one fighter entirely as constant data that buildTavoRenn passes to buildFighter. The
 * data holds two sprite-sheet paths and two flags. A table maps each state to its strips of sheet
 * cells, with a displacement for the walking and pulled states. Further tables give per-frame hurt
 * and attack boxes, the states whose hurt-box corners are all zero, and frame ranges that override
 * box corners, and the data ends with an empty list. Values that several states play are named
 * once in the unnamed namespace: landing ends both jumps, and walking gives the same boxes to both
 * walk directions, where StateWalkBack plays its strip reversed at -10 against +15 forward.
 */
#include "fighters/roster/RosterBuilder.hpp"

// clang-format off
namespace {

// Strips that more than one state plays.
// frames, start cell, reversed, plays through, ticks, hold, freeze
const StripRow landing = {2, {32, 58}, false, false, 0, {}, {}};

// Walking back shows the walking strip backwards with the same boxes.
const BoxRuns walking = {{105, 387}, {81, 402}, {84, 402}, {96, 399}, {87, 387}, {81, 402},
    {90, 396}, {102, 402}, {102, 381}};

} // namespace

// The box lists line up with the strips frame by frame when a run without a third number counts as
// one frame. StateMultiPunch's attack runs 2 + 1 + 2 + 1 + 3 fill its nine frames and put boxes on
// frames 3 and 6, exactly the two frames its corner rows name. StatePunch and StateLowKick
// likewise get corner rows on frames 3 and 5, where their only attack boxes fall. Changing a
// strip's frame count therefore means revising its box runs and any corner rows that name its
// frames.
const RosterData tavoRennRoster = {
    "resources/Sprites/Personajes/Tavo_Renn.png",
    "resources/Sprites/Personajes/Tavo_Renn2.png",
    true, // male
    true, // has a special attack
    {
        // state, {strips in play order: frames, start cell, reversed, plays through,
        //         ticks, hold, freeze}, displacement
        {StateIdle, {{8, {32, 58}, false, false, 3, {}, {}}}},
        {StateJumpUp, {{1, {32, 3090}, false, true, 2, {}, {1, 1}}, landing}},
        {StateJumpDiagonal,
         {{7, {500, 3562}, false, true, 0, {}, {}}, {7, {500, 3562}, false, true, 0, {}, {7, 7}},
          landing}},
        {StateCrouch, {{5, {32, 2568}, false, true, 2, {}, {3}}}},
        {StateWalkForward, {{9, {2138, 58}, false, false, 2, {}, {}}}, {15, 0}},
        {StateWalkBack, {{9, {4010, 58}, true, false, 2, {}, {}}}, {-10, 0}},
        {StatePunch, {{4, {32, 580}, false, true, 2, {}, {}}}},
        {StateMultiPunch, {{9, {1202, 580}, false, true, 2, {}, {}}}},
        {StateBackPunch, {{5, {3542, 580}, false, true, 2, {}, {}}}},
        {StateForwardPunch, {{4, {32, 1052}, false, true, 2, {}, {}}}},
        {StateForwardMultiPunch, {{9, {1202, 1052}, false, true, 2, {}, {}}}},
        {StateCrouchPunch, {{5, {1436, 2568}, false, true, 2, {}, {}}}},
        {StateAirPunch, {{5, {500, 3090}, false, true, 2, {}, {5, 5}}}},
        {StateKick, {{7, {32, 1574}, false, true, 2, {}, {}}}},
        {StateForwardKick, {{7, {2372, 2046}, false, true, 2, {}, {}}}},
        {StateLowKick, {{8, {1904, 1574}, false, true, 2, {}, {}}}},
        {StateCrouchKick, {{5, {2840, 2568}, false, true, 2, {}, {}}}},
        {StateAirKick, {{5, {1904, 3090}, false, true, 2, {}, {5, 5}}}},
        {StateHitLight, {{4, {32, 4084}, false, true, 2, {}, {}}}},
        {StateHitMedium, {{4, {1202, 4084}, false, true, 2, {}, {}}}},
        {StateHitHeavy, {{5, {2372, 4084}, false, true, 2, {}, {}}}},
        {StateHitCrouching, {{3, {3776, 4084}, false, true, 2, {}, {}}}},
        {StateKnockedDown, {{7, {32, 4606}, false, true, 2, {}, {3, 7}}}},
        {StateSwept, {{8, {1904, 4606}, false, true, 2, {}, {}}}},
        {StateDefeatedFall, {{6, {32, 5078}, false, true, 2, {}, {6}}}},
        {StateGetUp, {{7, {1670, 5078}, false, true, 2, {}, {}}}},
        {StateHitLow, {{4, {4010, 4606}, false, true, 2, {}, {}}}},
        {StatePullAttack, {{7, {32, 5600}, false, true, 2, {{1, 1}}, {}}}},
        {StatePulled, {{7, {1904, 5600}, false, true, 2, {}, {}}}, {5, 0}},
        {StateSpecial, {{8, {32, 6644}, false, true, 2, {}, {}}}},
        {33, {{4, {2606, 6644}, false, true, 2, {}, {3, 3}}}},
        {StateDizzy, {{7, {32, 7166}, false, true, 2, {}, {}}}},
        {37, {{14, {32, 7688}, false, true, 2, {}, {}}}},
        {StateVictory, {{14, {32, 8210}, false, true, 2, {}, {14}}}},
        {StateBlock, {{5, {32, 6122}, false, true, 2, {}, {3}}}},
        {StateCrouchBlock, {{2, {1436, 6122}, false, true, 2, {}, {2}}}},
        {StateTurn, {{3, {2138, 6122}, false, true, 2, {}, {}}}},
        {42, {{3, {3074, 6122}, false, true, 2, {}, {}}}},
    },
    {
        // state, hurt box per frame, attack box per frame: {width, height, frames}
        {StateIdle,
         {{93, 369}, {93, 387}, {105, 402}, {99, 384}, {93, 375}, {96, 384}, {93, 399}, {99, 390}}},
        {StateJumpUp, {{159, 309}, {105, 297}, {108, 396}, {105, 348}}},
        {StateJumpDiagonal,
         {{135, 213}, {180, 192}, {198, 153}, {159, 189}, {150, 186}, {171, 144}, {144, 183}}},
        {StateCrouch, {{111, 354}, {129, 270}, {117, 237}, {117, 267}, {99, 357}}},
        {StateWalkForward, walking},
        {StateWalkBack, walking},
        {StatePunch,
         {{105, 405}, {102, 414}, {111, 399}, {114, 414}},
         {{0, 0, 2}, {129, 39}, {0, 0}}},
        {StateMultiPunch,
         {{105, 414}, {111, 423}, {129, 402}, {93, 408}, {96, 405}, {111, 384}, {114, 408},
          {105, 414}, {117, 411}},
         {{0, 0, 2}, {138, 48}, {0, 0, 2}, {129, 54}, {0, 0, 3}}},
        {StateBackPunch,
         {{123, 408}, {111, 393}, {120, 384}, {105, 387}, {117, 405}},
         {{0, 0, 2}, {36, 39}, {0, 0, 2}}},
        {StateForwardPunch,
         {{108, 408}, {102, 417}, {108, 414}, {123, 408}},
         {{0, 0, 2}, {135, 75}, {0, 0}}},
        {StateForwardMultiPunch,
         {{96, 414}, {111, 417}, {108, 411}, {105, 414}, {99, 408}, {117, 402}, {99, 408},
          {108, 414}, {108, 408}},
         {{0, 0, 2}, {132, 75}, {0, 0, 2}, {123, 51}, {0, 0, 3}}},
        {StateCrouchPunch,
         {{99, 330}, {105, 372}, {102, 402}, {78, 408}, {111, 390}},
         {{0, 0, 2}, {114, 105}, {0, 0, 2}}},
        {StateAirPunch,
         {{135, 243}, {123, 219}, {156, 216}, {114, 222}, {129, 243}},
         {{0, 0, 2}, {117, 111}, {0, 0, 2}}},
        {StateKick,
         {{105, 399}, {93, 408}, {96, 399}, {99, 390}, {99, 399}, {105, 405}, {93, 399}},
         {{0, 0, 3}, {201, 135}, {0, 0, 3}}},
        {StateForwardKick,
         {{126, 402}, {96, 390}, {111, 360}, {117, 297}, {105, 288}, {99, 321}, {120, 393}},
         {{0, 0, 3}, {147, 129}, {0, 0, 3}}},
        {StateLowKick,
         {{90, 399}, {99, 267}, {195, 201}, {153, 189}, {144, 189}, {120, 273}, {108, 312},
          {105, 393}},
         {{0, 0, 4}, {207, 93}, {0, 0, 3}}},
        {StateCrouchKick,
         {{135, 228}, {147, 231}, {132, 219}, {120, 231}, {138, 234}},
         {{0, 0, 2}, {87, 123}, {0, 0, 2}}},
        {StateAirKick,
         {{90, 423}, {141, 252}, {129, 216}, {138, 243}, {117, 360}},
         {{0, 0, 2}, {138, 117}, {0, 0, 2}}},
        {StateKnockedDown, {{0, 0, 7}}},
        {StateSwept, {{0, 0, 8}}},
        {StateDefeatedFall, {{0, 0, 6}}},
        {StateHitLow, {{120, 315}, {123, 276}, {117, 273}, {93, 357}}},
        {StatePullAttack,
         {{108, 381}, {114, 330}, {144, 375}, {117, 393}, {99, 393}, {102, 351}, {126, 330}}},
        {StateSpecial,
         {{123, 348}, {117, 315}, {114, 363}, {114, 402}, {96, 384}, {93, 393}, {111, 384},
          {96, 384}}},
        {StateDizzy,
         {{117, 363}, {108, 369}, {105, 378}, {105, 396}, {105, 402}, {93, 393}, {102, 366}}},
        {StateBlock, {{93, 384}, {105, 390}, {105, 381}, {102, 393}, {96, 390}}},
        {StateCrouchBlock, {{99, 285}, {114, 291}}},
        {StateTurn, {{84, 390}, {90, 417}, {108, 387}}},
        {42, {{93, 387}, {90, 390}, {93, 390}}},
    },
    // hurt-box corners all 0
    {StateKnockedDown, StateSwept, StateDefeatedFall, StateGetUp, StatePulled, 33, 37,
     StateVictory},
    {
        // state, first and last frame, hurt box corner, attack box corner
        {StateIdle, 1, 1, {249, 177}, {0, 0}},
        {StatePunch, 3, 3, {324, 147}, {417, 219}},
        {StateMultiPunch, 3, 3, {309, 144}, {414, 216}},
        {StateMultiPunch, 6, 6, {351, 162}, {420, 225}},
        {StateLowKick, 5, 5, {258, 372}, {411, 468}},
        {StateCrouch, 3, 3, {273, 312}, {0, 0}},
        {StateJumpUp, 1, 1, {240, 111}, {0, 0}},
        {StateJumpUp, 2, 2, {0, 0}, {0, 0}},
        {StateKnockedDown, 1, 7, {0, 0}, {0, 0}},
    },
    {},
};
// clang-format on

Fighter buildTavoRenn() {
    // tavoRennRoster is a namespace-scope object, so it is built during static initialization
    // after landing and walking, which must stay defined above it. A call made from another file's
    // static initializer could run before the table exists, whereas vantrixRoster builds its table
    // on first call.
    return buildFighter(tavoRennRoster);
}
