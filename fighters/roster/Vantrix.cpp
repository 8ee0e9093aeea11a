/*
 * Holds one fighter's data in the same layout as the other roster file, but inside vantrixRoster
 * as a function-local static. The table is therefore built on the first call rather than during
 * static initialization, and every later call returns that same object, which buildVantrix hands
 * to buildFighter. Shared strips and boxes are locals declared before the static and used only by
 * that first initialization: flip plays twice in the diagonal jump and landing ends both jumps.
 * walking serves both walk directions, the backward one reversed with a displacement of -10
 * against +15.
 */
#include "fighters/roster/RosterBuilder.hpp"

// clang-format off
const RosterData& vantrixRoster() {
    // Strips that more than one state plays.
    // frames, start cell, reversed, plays through, ticks, hold, freeze
    const StripRow landing = {3, {2840, 3090}, false, true, 0, {}, {3}};
    // StateJumpDiagonal plays flip, flip, landing in that order, so a diagonal jump runs 7 + 7 + 3
    // = 17 strip frames and any edit to flip changes both passes. Here landing is a three-frame
    // strip that plays through with a freeze of {3}, and StateJumpUp also ends with it after its
    // single-frame strip.
    const StripRow flip = {7, {500, 3562}, false, true, 0, {}, {7}};
    // Walking back shows the walking strip backwards with the same boxes.
    const BoxRuns walking = {{84, 387}, {81, 390}, {81, 399}, {90, 390}, {90, 399}, {84, 387},
                             {90, 396}, {90, 393}, {90, 387}};

    // Initialized once, on the first call, which C++ guarantees even with concurrent callers. In
    // the box table a third number repeats a run: StateForwardMultiPunch's hurt list holds nine
    // entries, one of them {90, 411, 2}, giving ten frames to match its ten-frame strip. Likewise
    // 42's three entries end in a run of two for its four frames. StateAirKick's attack box sits
    // on frame 2 of 3, the frame its corner row names. StatePullAttack has a zero hurt box,
    // appears in the zero-corner list and has zero corners over frames 1 to 6.
    static const RosterData data = {
        "resources/Sprites/Personajes/Vantrix.png",
        "resources/Sprites/Personajes/Vantrix2.png",
        true, // male
        false, // has a special attack
        {
            // state, {strips in play order: frames, start cell, reversed, plays through,
            //         ticks, hold, freeze}, displacement
            {StateIdle, {{7, {32, 58}, false, false, 3, {}, {}}}},
            {StateJumpUp, {{1, {32, 3090}, false, true, 2, {}, {1, 1}}, landing}},
            {StateJumpDiagonal, {flip, flip, landing}},
            {StateCrouch, {{5, {32, 2568}, false, true, 2, {}, {3}}}},
            {StateWalkForward, {{9, {1904, 58}, false, false, 2, {}, {}}}, {15, 0}},
            {StateWalkBack, {{9, {3776, 58}, true, false, 2, {}, {}}}, {-10, 0}},
            {StatePunch, {{5, {32, 580}, false, true, 2, {}, {}}}},
            {StateMultiPunch, {{10, {1436, 580}, false, true, 2, {}, {}}}},
            {StateBackPunch, {{5, {4010, 580}, false, true, 2, {}, {}}}},
            {StateForwardPunch, {{5, {32, 1052}, false, true, 2, {}, {}}}},
            {StateForwardMultiPunch, {{10, {1436, 1052}, false, true, 2, {}, {}}}},
            {StateCrouchPunch, {{5, {1436, 2568}, false, true, 2, {}, {}}}},
            {StateAirPunch, {{5, {500, 3090}, false, true, 2, {}, {5, 5}}}},
            {StateKick, {{7, {32, 1574}, false, true, 2, {}, {}}}},
            {StateForwardKick, {{7, {2606, 2046}, false, true, 2, {}, {}}}},
            {StateLowKick, {{8, {1904, 1574}, false, true, 2, {}, {}}}},
            {StateCrouchKick, {{5, {2840, 2568}, false, true, 2, {}, {}}}},
            {StateAirKick, {{3, {1904, 3090}, false, true, 2, {}, {3, 3}}}},
            {StateHitLight, {{4, {32, 4084}, false, true, 2, {}, {}}}},
            {StateHitMedium, {{4, {1202, 4084}, false, true, 2, {}, {}}}},
            {StateHitHeavy, {{6, {2372, 4084}, false, true, 2, {}, {}}}},
            {StateHitCrouching, {{3, {4010, 4084}, false, true, 2, {}, {}}}},
            {StateKnockedDown, {{5, {32, 4606}, false, true, 2, {}, {2, 5}}}},
            {StateSwept, {{6, {1436, 4606}, false, true, 2, {}, {}}}},
            {StateDefeatedFall, {{6, {32, 5078}, false, true, 2, {}, {6}}}},
            {StateGetUp, {{5, {1670, 5078}, false, true, 2, {}, {}}}},
            {StateHitLow, {{4, {3074, 4606}, false, true, 2, {}, {}}}},
            {StatePullAttack, {{6, {32, 5600}, false, true, 2, {}, {}}}},
            {StatePulled, {{7, {1670, 5600}, false, true, 2, {}, {}}}, {5, 0}},
            {StateSpecial, {{7, {32, 6644}, false, true, 2, {}, {}}}},
            {StateDizzy, {{7, {32, 7166}, false, true, 2, {}, {}}}},
            {37, {{24, {32, 7688}, false, true, 2, {}, {}}}},
            {StateVictory, {{4, {32, 8810}, false, true, 2, {}, {4}}}},
            {StateBlock, {{5, {32, 6122}, false, true, 2, {}, {3}}}},
            {StateCrouchBlock, {{3, {1436, 6122}, false, true, 2, {}, {2}}}},
            {StateTurn, {{4, {2372, 6122}, false, true, 2, {}, {}}}},
            {42, {{4, {3542, 6122}, false, true, 2, {}, {}}}},
        },
        {
            // state, hurt box per frame, attack box per frame: {width, height, frames}
            {StateIdle,
             {{93, 396}, {81, 390}, {84, 387}, {81, 387}, {84, 396}, {90, 393}, {84, 390}}},
            {StateJumpUp, {{90, 297}, {96, 294}, {93, 429}, {87, 360}}},
            {StateJumpDiagonal,
             {{153, 192}, {180, 192}, {192, 153}, {186, 177}, {156, 192}, {186, 189}, {195, 153}}},
            {StateCrouch, {{81, 357}, {120, 258}, {132, 207}, {117, 261}, {105, 366}}},
            {StateWalkForward, walking},
            {StateWalkBack, walking},
            {StatePunch,
             {{93, 393}, {90, 399}, {99, 393}, {96, 405}, {93, 396}},
             {{0, 0, 2}, {135, 60}, {0, 0, 2}}},
            {StateMultiPunch,
             {{78, 396}, {87, 402}, {108, 396}, {99, 396}, {87, 411}, {90, 393}, {78, 405},
              {81, 405}, {78, 399}, {84, 393}},
             {{0, 0, 2}, {141, 60}, {0, 0, 2}, {165, 60}, {0, 0, 4}}},
            {StateBackPunch,
             {{87, 405}, {96, 411}, {84, 402}, {81, 408}, {96, 405}},
             {{0, 0, 2}, {63, 90}, {0, 0, 2}}},
            {StateForwardPunch,
             {{84, 390}, {78, 399}, {84, 399}, {87, 402}, {87, 396}},
             {{0, 0, 2}, {141, 72}, {0, 0, 2}}},
            {StateForwardMultiPunch,
             {{90, 390}, {96, 402}, {96, 399}, {81, 411}, {87, 405}, {90, 411, 2}, {99, 402},
              {90, 402}, {90, 396}},
             {{0, 0, 2}, {147, 72}, {0, 0, 2}, {144, 78}, {0, 0, 4}}},
            {StateCrouchPunch,
             {{171, 219}, {189, 192}, {186, 189}, {192, 201}, {162, 228}},
             {{0, 0, 2}, {135, 84}, {0, 0, 2}}},
            {StateAirPunch,
             {{105, 228}, {111, 219}, {144, 222}, {135, 213}, {117, 219}},
             {{0, 0, 2}, {126, 105}, {0, 0, 2}}},
            {StateKick,
             {{90, 396}, {105, 411}, {159, 342}, {141, 297}, {138, 345}, {114, 405}, {114, 390}},
             {{0, 0, 3}, {189, 81}, {0, 0, 3}}},
            {StateForwardKick,
             {{78, 384}, {132, 378}, {147, 357}, {129, 345}, {138, 348}, {129, 351}, {99, 408},
              {93, 396}},
             {{0, 0, 3}, {60, 102}, {0, 0, 4}}},
            {StateLowKick,
             {{129, 261}, {129, 198}, {138, 192}, {177, 180}, {171, 183}, {108, 252}, {114, 234},
              {135, 357}},
             {{0, 0, 4}, {162, 153}, {0, 0, 3}}},
            {StateCrouchKick,
             {{171, 216}, {189, 192}, {189, 189}, {189, 198}, {162, 225}},
             {{0, 0, 2}, {177, 132}, {0, 0, 2}}},
            {StateAirKick, {{81, 303}, {102, 246}, {93, 300}}, {{0, 0}, {156, 93}, {0, 0}}},
            {StateKnockedDown, {{0, 0, 7}}},
            {StateSwept, {{0, 0, 8}}},
            {StateDefeatedFall, {{0, 0, 6}}},
            {StateHitLow, {{102, 393}, {117, 285}, {114, 261}, {102, 357}}},
            {StatePullAttack, {{0, 0, 7}}},
            {StateSpecial,
             {{105, 393}, {99, 363}, {99, 390}, {99, 387}, {99, 390}, {78, 396}, {114, 393}}},
            {StateDizzy,
             {{117, 393}, {93, 384}, {114, 372}, {105, 381}, {90, 393}, {105, 396}, {105, 393}}},
            {StateBlock, {{87, 396}, {93, 396}, {99, 396}, {90, 396}, {90, 411}}},
            {StateCrouchBlock, {{108, 273}, {108, 285}, {99, 279}}},
            {StateTurn, {{93, 396}, {87, 402}, {93, 399}, {99, 405}}},
            {42, {{96, 396}, {105, 399}, {114, 399, 2}}},
        },
        // hurt-box corners all 0
        {StateKnockedDown, StateSwept, StateDefeatedFall, StateGetUp, StatePullAttack, StatePulled,
         37, StateVictory},
        {
            // state, first and last frame, hurt box corner, attack box corner
            {StateIdle, 1, 1, {255, 153}, {0, 0}},
            {StatePunch, 3, 3, {327, 156}, {411, 216}},
            {StateMultiPunch, 6, 6, {321, 159}, {381, 219}},
            {StateLowKick, 5, 5, {237, 369}, {402, 432}},
            {StateAirKick, 2, 2, {270, 105}, {384, 156}},
            {StateJumpUp, 1, 1, {270, 117}, {0, 0}},
            {StateJumpUp, 2, 3, {0, 0}, {0, 0}},
            {StatePullAttack, 1, 6, {0, 0}, {0, 0}},
        },
        {},
    };
    // Returns a reference to the static, which outlives the call; every caller receives the same
    // object, never a fresh table.
    return data;
}
// clang-format on

Fighter buildVantrix() {
    // Fetches the table through vantrixRoster on every call; only the first such call builds it,
    // and later ones reuse the same object.
    return buildFighter(vantrixRoster());
}
