/*
 * Declares one character's sprite sheets, strips, box sizes and corner fixes as data, built on the
 * first call into a function-local static. buildDorsanPell hands that data to buildFighter, which
 * turns the strips into animations and runs the box rows, resting list and corner rows through
 * placeBoxes. prefetchRosterSheets reads the same object to start decoding the sheets early.
 */
#include "fighters/roster/RosterBuilder.hpp"

// clang-format off
const RosterData& dorsanPellRoster() {
    // Strips that more than one state plays.
    // frames, start cell, reversed, plays through, ticks, hold, freeze
    const StripRow landing = {2, {32, 58}, false, false, 0, {}, {}};
    // Shared by StateHitLight and StateHitLow, which play the same four frames from cell (32,
    // 4084) but take different box data. StateHitLow has its own four hurt boxes. StateHitLight
    // has no box row, so it is placed for reactionSize, apart from its fixed first-frame corner.
    const StripRow flinch = {4, {32, 4084}, false, true, 2, {}, {}};
    // Shared by StateTurn and the state numbered 42, each with three hurt boxes of its own. The
    // strip has four frames, so each state's fourth frame reuses its last listed box, and both
    // corner rows then set that frame's corners to 0.
    const StripRow turning = {4, {2372, 6122}, false, true, 2, {}, {}};

    // Initialised on the first call only, so later calls reuse it. Corner rows override the
    // placement rule. For StatePunch frame 3 (index 2), a 96 by 393 body leaning 72 gives body
    // (321, 153) and attack (399, 213), but the row fixes (336, 162) and (411, 213). The jump
    // states end with the landing strip, so StateJumpUp's longest strip has two frames and only
    // two of its four hurt boxes get corners. The empty last list carries no state past its
    // longest strip.
    static const RosterData data = {
        "resources/Sprites/Personajes/Dorsan_Pell.png",
        "resources/Sprites/Personajes/Dorsan_Pell2.png",
        true, // male
        true, // has a special attack
        {
            // state, {strips in play order: frames, start cell, reversed, plays through,
            //         ticks, hold, freeze}, displacement
            {StateIdle, {{7, {32, 58}, false, false, 3, {}, {}}}},
            {StateJumpUp, {{1, {32, 3090}, false, true, 2, {}, {1, 1}}, landing}},
            {StateJumpDiagonal,
             {{7, {500, 3562}, false, true, 0, {}, {}},
              {7, {500, 3562}, false, true, 0, {}, {7, 7}}, landing}},
            {StateCrouch, {{5, {32, 2568}, false, true, 2, {}, {3}}}},
            {StateWalkForward, {{9, {1904, 58}, false, false, 2, {}, {}}}, {15, 0}},
            {StateWalkBack, {{9, {3776, 58}, true, false, 2, {}, {}}}, {-10, 0}},
            {StatePunch, {{5, {32, 580}, false, true, 2, {}, {}}}},
            {StateMultiPunch, {{10, {1436, 580}, false, true, 2, {}, {}}}},
            {StateBackPunch, {{5, {4010, 580}, false, true, 2, {}, {}}}},
            {StateForwardPunch, {{5, {32, 1052}, false, true, 2, {}, {}}}},
            {StateForwardMultiPunch, {{10, {1436, 1052}, false, true, 2, {}, {}}}},
            {StateCrouchPunch, {{5, {1436, 2568}, false, true, 2, {}, {}}}},
            {StateAirPunch, {{2, {500, 3090}, false, true, 2, {}, {2, 2}}}},
            {StateKick, {{7, {32, 1574}, false, true, 2, {}, {}}}},
            {StateForwardKick, {{10, {32, 2046}, false, true, 2, {}, {}}}},
            {StateLowKick, {{8, {1904, 1574}, false, true, 2, {}, {}}}},
            {StateCrouchKick, {{5, {2840, 2568}, false, true, 2, {}, {}}}},
            {StateAirKick, {{5, {1202, 3090}, false, true, 2, {}, {5, 5}}}},
            {StateHitLight, {flinch}},
            {StateHitMedium, {{4, {1202, 4084}, false, true, 2, {}, {}}}},
            {StateHitHeavy, {{7, {2372, 4084}, false, true, 2, {}, {}}}},
            {StateHitCrouching, {{4, {4244, 4084}, false, true, 2, {}, {}}}},
            {StateKnockedDown, {{6, {32, 4606}, false, true, 2, {}, {3, 6}}}},
            {StateSwept, {{7, {1670, 4606}, false, true, 2, {}, {}}}},
            {StateDefeatedFall, {{6, {32, 5078}, false, true, 2, {}, {6}}}},
            {StateGetUp, {{5, {1670, 5078}, false, true, 2, {}, {}}}},
            {StateHitLow, {flinch}},
            {StatePullAttack, {{7, {32, 5600}, false, true, 2, {{1, 1}}, {}}}},
            {StatePulled, {{7, {1904, 5600}, false, true, 2, {}, {}}}, {5, 0}},
            {StateSpecial, {{7, {32, 6644}, false, true, 2, {}, {}}}},
            {33, {{15, {2606, 6644}, false, true, 2, {}, {3, 3}}}},
            {StateDizzy, {{7, {32, 8330}, false, true, 2, {}, {}}}},
            {37, {{5, {32, 8852}, false, true, 2, {}, {}}}},
            {StateVictory, {{12, {32, 9374}, false, true, 2, {}, {12}}}},
            {StateBlock, {{5, {32, 6122}, false, true, 2, {}, {3}}}},
            {StateCrouchBlock, {{3, {1436, 6122}, false, true, 2, {}, {2}}}},
            {StateTurn, {turning}},
            {42, {turning}},
        },
        {
            // state, hurt box per frame, attack box per frame: {width, height, frames}
            {StateIdle, {{111, 390, 7}}},
            {StateJumpUp, {{114, 315}, {114, 324}, {105, 345}, {141, 363}}},
            {StateJumpDiagonal, {{174, 174, 7}}},
            {StateCrouch, {{135, 378}, {138, 270}, {156, 210}, {132, 276}, {123, 372}}},
            {StateWalkForward, {{111, 396, 9}}},
            {StateWalkBack, {{111, 396, 9}}},
            {StatePunch, {{96, 393, 5}}, {{0, 0, 2}, {147, 60}, {0, 0, 2}}},
            {StateMultiPunch,
             {{96, 393, 10}},
             {{0, 0, 2}, {144, 60}, {0, 0, 2}, {153, 54}, {0, 0, 4}}},
            {StateBackPunch, {{96, 393, 5}}, {{0, 0, 2}, {78, 72}, {0, 0, 2}}},
            {StateForwardPunch, {{96, 393, 5}}, {{0, 0, 2}, {138, 69}, {0, 0, 2}}},
            {StateForwardMultiPunch,
             {{96, 393, 10}},
             {{0, 0, 2}, {147, 63}, {0, 0, 2}, {153, 54}, {0, 0, 4}}},
            {StateCrouchPunch, {{96, 393, 5}}, {{0, 0, 2}, {135, 150}, {0, 0, 2}}},
            {StateAirPunch, {{147, 294, 2}}, {{0, 0}, {141, 111}}},
            {StateKick, {{102, 408, 7}}, {{0, 0, 3}, {213, 99}, {0, 0, 3}}},
            {StateForwardKick, {{123, 402, 10}}, {{0, 0, 4}, {192, 189}, {0, 0, 5}}},
            {StateLowKick,
             {{120, 402}, {126, 405}, {141, 243}, {156, 174}, {156, 177}, {156, 174}, {159, 273},
              {117, 345}},
             {{0, 0, 4}, {207, 93}, {0, 0, 3}}},
            {StateCrouchKick,
             {{156, 153, 2}, {156, 126}, {171, 144}, {168, 156}},
             {{0, 0, 2}, {195, 84}, {0, 0, 2}}},
            {StateAirKick,
             {{105, 357}, {126, 249}, {159, 216}, {144, 237}, {102, 351}},
             {{0, 0, 2}, {159, 123}, {0, 0, 2}}},
            {StateKnockedDown, {{0, 0, 7}}},
            {StateSwept, {{0, 0, 8}}},
            {StateDefeatedFall, {{0, 0, 6}}},
            {StateHitLow, {{120, 315}, {123, 276}, {117, 273}, {93, 357}}},
            {StatePullAttack,
             {{108, 381}, {114, 330}, {144, 375}, {117, 393}, {99, 393}, {102, 351}, {126, 330}}},
            {StateSpecial, {{96, 366, 7}}},
            {StateDizzy,
             {{117, 363}, {108, 369}, {105, 378}, {105, 396}, {105, 402}, {93, 393}, {102, 366}}},
            {StateBlock, {{105, 390, 5}}},
            {StateCrouchBlock, {{144, 288, 3}}},
            {StateTurn, {{84, 390}, {90, 417}, {108, 387}}},
            {42, {{93, 387}, {90, 390}, {93, 390}}},
        },
        // hurt-box corners all 0
        {StateKnockedDown, StateSwept, StateDefeatedFall, StateGetUp, StatePulled, 33, 37,
         StateVictory},
        {
            // state, first and last frame, hurt box corner, attack box corner
            {StateIdle, 1, 1, {234, 156}, {0, 0}},
            {StatePunch, 3, 3, {336, 162}, {411, 213}},
            {StateMultiPunch, 3, 3, {336, 162}, {405, 213}},
            {StateMultiPunch, 6, 6, {330, 144}, {402, 207}},
            {StateLowKick, 5, 5, {264, 375}, {375, 465}},
            {StateCrouch, 3, 3, {234, 336}, {0, 0}},
            {StateJumpUp, 1, 1, {240, 111}, {0, 0}},
            {StateJumpUp, 2, 2, {0, 0}, {0, 0}},
            {StateAirPunch, 2, 2, {345, 141}, {423, 216}},
            {StateHitLight, 1, 1, {204, 162}, {0, 0}},
            {StateKnockedDown, 1, 6, {0, 0}, {0, 0}},
            {StateTurn, 4, 4, {0, 0}, {0, 0}},
            {42, 4, 4, {0, 0}, {0, 0}},
        },
        {},
    };
    // The static lives until the program ends, so buildFighter, rosterSheetCells and
    // prefetchRosterSheets all read this one copy of the tables.
    return data;
}
// clang-format on

Fighter buildDorsanPell() {
    // Each call builds a new Fighter from the same tables. loadSheet keeps both sheets by path, so
    // repeated builds reuse the textures instead of loading them again.
    return buildFighter(dorsanPellRoster());
}
