/*
 * Declares another character's sheets, strips, box sizes and corner fixes as data, built on the
 * first call into a function-local static that buildMirelVasque passes to buildFighter. It shares
 * one hurt-box list between the two walk states and plays one strip twice within
 * StateJumpDiagonal. It also carries two states' corner placement past the end of their strips.
 * buildFighter reads the strips for sheet cells and animations, and sends the box rows, resting
 * list and corner rows through placeBoxes.
 */
#include "fighters/roster/RosterBuilder.hpp"

// clang-format off
const RosterData& mirelVasqueRoster() {
    // Strips that more than one state plays.
    // frames, start cell, reversed, plays through, ticks, hold, freeze
    const StripRow landing = {3, {2372, 3090}, false, true, 2, {}, {3}};
    // StateJumpDiagonal plays this strip twice and then landing, so its longest strip is seven
    // frames and each of its seven listed hurt boxes gets a corner. Its ticks value is 0, unlike
    // most strips here.
    const StripRow flip = {7, {500, 3562}, false, true, 0, {}, {7}};
    // Shared by StateHitMedium and StateHitLow. StateHitMedium has no box row and is placed for
    // reactionSize. StateHitLow lists four hurt boxes, but it is in the resting list, so
    // placeBoxes leaves its hurt corners at 0.
    const StripRow stagger = {3, {1202, 4084}, false, true, 2, {}, {}};
    // Walking back shows the walking strip backwards with the same boxes.
    const BoxRuns walking = {{84, 402}, {81, 402}, {81, 408}, {84, 402, 2}, {84, 408}, {99, 411},
                             {84, 414}, {84, 402}};

    // Initialised on the first call only. StateAirPunch has no corner row, so the placement rule
    // stands. At frame 1 the body is 156 by 204 and airborne, so its top is 264 - 102 = 162.
    // Leaning 72 into the hit, its left is 297 + 72 - 78 = 291. The 132 by 66 fist box starts 18
    // inside the body's front at 291 + 156 - 18 = 429, and its top sits 30 (15% of 204, snapped)
    // below the body's at 192.
    static const RosterData data = {
        "resources/Sprites/Personajes/Mirel_Vasque.png",
        "resources/Sprites/Personajes/Mirel_Vasque2.png",
        false, // male
        true, // has a special attack
        {
            // state, {strips in play order: frames, start cell, reversed, plays through,
            //         ticks, hold, freeze}, displacement
            {StateIdle, {{7, {32, 58}, false, false, 3, {}, {}}}},
            {StateJumpUp, {{1, {32, 3090}, false, true, 2, {}, {1, 1}}, landing}},
            {StateJumpDiagonal, {flip, flip, landing}},
            {StateCrouch, {{3, {32, 2568}, false, true, 2, {}, {2}}}},
            {StateWalkForward, {{9, {1904, 58}, false, false, 2, {}, {}}}, {15, 0}},
            {StateWalkBack, {{9, {3776, 58}, true, false, 2, {}, {}}}, {-10, 0}},
            {StatePunch, {{5, {32, 580}, false, true, 2, {}, {}}}},
            {StateMultiPunch, {{10, {1436, 580}, false, true, 2, {}, {}}}},
            {StateBackPunch, {{5, {4010, 580}, false, true, 2, {}, {}}}},
            {StateForwardPunch, {{5, {32, 1052}, false, true, 2, {}, {}}}},
            {StateForwardMultiPunch, {{10, {1436, 1052}, false, true, 2, {}, {}}}},
            {StateCrouchPunch, {{5, {968, 2568}, false, true, 2, {}, {}}}},
            {StateAirPunch, {{3, {500, 3090}, false, true, 2, {}, {3, 3}}}},
            {StateKick, {{9, {32, 1574}, false, true, 2, {}, {}}}},
            {StateForwardKick, {{7, {2372, 2046}, false, true, 2, {}, {}}}},
            {StateLowKick, {{7, {2372, 1574}, false, true, 2, {}, {}}}},
            {StateCrouchKick, {{6, {2372, 2568}, false, true, 2, {}, {}}}},
            {StateAirKick, {{3, {1436, 3090}, false, true, 2, {}, {3, 3}}}},
            {StateHitLight, {{4, {32, 4084}, false, true, 2, {}, {}}}},
            {StateHitMedium, {stagger}},
            {StateHitHeavy, {{6, {2137, 4084}, false, true, 2, {}, {}}}},
            {StateHitCrouching, {{3, {3776, 4084}, false, true, 2, {}, {}}}},
            {StateKnockedDown, {{6, {32, 4606}, false, true, 2, {}, {3, 6}}}},
            {StateSwept, {{7, {1670, 4606}, false, true, 2, {}, {}}}},
            {StateDefeatedFall, {{6, {32, 5078}, false, true, 2, {}, {6}}}},
            {StateGetUp, {{5, {1670, 5078}, false, true, 2, {}, {}}}},
            {StateHitLow, {stagger}},
            {StatePullAttack, {{7, {32, 5600}, false, true, 2, {}, {}}}},
            {StatePulled, {{7, {1904, 5600}, false, true, 2, {}, {}}}, {5, 0}},
            {StateSpecial, {{5, {32, 6644}, false, true, 2, {}, {}}}},
            {StateDizzy, {{7, {32, 7166}, false, true, 2, {}, {}}}},
            {37, {{11, {32, 7688}, false, true, 2, {}, {}}}},
            {StateVictory, {{8, {32, 8782}, false, true, 2, {}, {8}}}},
            {StateBlock, {{5, {32, 6122}, false, true, 2, {}, {3}}}},
            {StateCrouchBlock, {{2, {1436, 6122}, false, true, 2, {}, {2}}}},
            {StateTurn, {{3, {2372, 6122}, false, true, 2, {}, {}}}},
            {42, {{3, {3308, 6122}, false, true, 2, {}, {}}}},
        },
        {
            // state, hurt box per frame, attack box per frame: {width, height, frames}
            {StateIdle, {{81, 390}, {78, 390}, {75, 378}, {81, 381, 2}, {78, 393}, {78, 396}}},
            {StateJumpUp, {{81, 354}, {84, 360}, {84, 354}, {87, 306}}},
            {StateJumpDiagonal,
             {{147, 225}, {180, 204}, {225, 153}, {207, 186}, {150, 225}, {186, 207}, {222, 150}}},
            {StateCrouch, {{69, 303}, {105, 219}, {75, 300}}},
            {StateWalkForward, walking},
            {StateWalkBack, walking},
            {StatePunch,
             {{90, 396}, {87, 402}, {96, 387}, {96, 411}, {93, 393}},
             {{0, 0, 2}, {150, 45}, {0, 0, 2}}},
            {StateMultiPunch,
             {{99, 393}, {102, 411}, {87, 393}, {99, 408}, {93, 408}, {84, 387}, {84, 408},
              {87, 411}, {90, 411}, {93, 393}},
             {{0, 0, 2}, {147, 54}, {0, 0, 2}, {144, 60}, {0, 0, 4}}},
            {StateBackPunch,
             {{87, 393}, {102, 429}, {93, 417}, {96, 423}, {87, 390}},
             {{0, 0, 2}, {57, 108}, {0, 0, 2}}},
            {StateForwardPunch,
             {{96, 390}, {87, 405}, {84, 408}, {96, 408}, {99, 393}},
             {{0, 0, 2}, {108, 72}, {0, 0, 2}}},
            {StateForwardMultiPunch,
             {{96, 396}, {90, 408}, {87, 408}, {99, 408}, {90, 405}, {105, 405}, {96, 408},
              {90, 405}, {111, 408}, {99, 393}},
             {{0, 0, 2}, {111, 75}, {0, 0, 2}, {129, 87}, {0, 0, 4}}},
            {StateCrouchPunch,
             {{135, 255}, {114, 309}, {90, 393}, {90, 414}, {93, 396}},
             {{0, 0, 2}, {111, 111}, {0, 0, 2}}},
            {StateAirPunch, {{174, 201}, {156, 204}, {132, 192}}, {{0, 0}, {132, 66}, {0, 0}}},
            {StateKick,
             {{99, 387}, {102, 402}, {99, 402}, {102, 402, 2}, {102, 399}, {99, 399}, {105, 393},
              {87, 384}},
             {{0, 0, 3}, {186, 93}, {0, 0, 5}}},
            {StateForwardKick,
             {{99, 369}, {111, 390}, {129, 402}, {117, 423}, {102, 426}, {117, 435}, {105, 438}},
             {{0, 0, 3}, {141, 159}, {0, 0, 5}}},
            {StateLowKick,
             {{96, 312}, {129, 186}, {189, 216}, {156, 234}, {153, 240}, {153, 285}, {120, 279}},
             {{0, 0, 4}, {186, 108}, {0, 0, 2}}},
            {StateCrouchKick,
             {{162, 204}, {156, 180}, {147, 168}, {147, 165}, {144, 159}, {114, 198}},
             {{0, 0, 2}, {183, 105}, {0, 0, 3}}},
            {StateAirKick, {{84, 420}, {93, 249}, {90, 414}}, {{0, 0}, {126, 105}, {0, 0}}},
            {StateKnockedDown, {{0, 0, 7}}},
            {StateSwept, {{0, 0, 8}}},
            {StateDefeatedFall, {{0, 0, 6}}},
            {StateHitLow, {{120, 315}, {123, 276}, {117, 273}, {93, 357}}},
            {StatePullAttack,
             {{108, 381}, {114, 330}, {144, 375}, {117, 393}, {99, 393}, {102, 351}, {126, 330}}},
            {StateSpecial, {{105, 351}, {93, 339}, {93, 336}, {105, 339}, {111, 336}}},
            {StateDizzy,
             {{156, 387}, {126, 381}, {84, 366}, {84, 387}, {84, 399}, {105, 396}, {108, 381}}},
            {StateBlock, {{75, 402}, {84, 396}, {99, 387}, {81, 399}, {81, 402}}},
            {StateCrouchBlock, {{105, 264}, {123, 258}, {102, 267}}},
            {StateTurn, {{75, 396}, {78, 396}, {84, 399}}},
            {42, {{81, 399, 2}, {78, 396}}},
        },
        // hurt-box corners all 0
        {StateKnockedDown, StateSwept, StateDefeatedFall, StateGetUp, StateHitLow, StatePullAttack,
         StatePulled, 37, StateVictory},
        {
            // state, first and last frame, hurt box corner, attack box corner
            {StateIdle, 1, 1, {255, 156}, {0, 0}},
            {StatePunch, 3, 3, {333, 156}, {393, 210}},
            {StateMultiPunch, 3, 3, {330, 153}, {390, 204}},
            {StateMultiPunch, 6, 6, {333, 165}, {387, 213}},
            {StateLowKick, 5, 5, {243, 327}, {396, 462}},
            {StateCrouch, 2, 2, {255, 333}, {0, 0}},
            {StateJumpUp, 1, 1, {258, 156}, {0, 0}},
            {StateJumpUp, 2, 2, {0, 0}, {0, 0}},
            {StateHitLight, 1, 1, {243, 159}, {0, 0}},
            {StateKnockedDown, 1, 6, {0, 0}, {0, 0}},
        },
        // hurt-box corners past the longest strip
        {{StateForwardKick, 9}, {StateCrouchBlock, 3}},
    };
    // The last list extends StateForwardKick from 7 to 9 placed frames and StateCrouchBlock from 2
    // to 3. Frames past a hurt list reuse its last box, so ForwardKick's frames 7 and 8 take 105
    // by 438. That box lands at (246, 108), with no lean, because the hit at index 3 is four
    // frames away.
    return data;
}
// clang-format on

Fighter buildMirelVasque() {
    // Builds a fresh Fighter on every call from the shared tables. loadSheet's cache by path means
    // the two sheets are loaded only on the first build.
    return buildFighter(mirelVasqueRoster());
}
