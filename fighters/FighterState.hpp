#pragma once

#include <set>

// What a fighter does; the same ids key every fighter's per-state maps.
enum FighterState {
    StateIdle = 0,
    StateJumpUp = 1,
    StateJumpDiagonal = 2,
    StateCrouch = 3,
    StateWalkForward = 4,
    StateWalkBack = 5,
    StatePunch = 6,
    StateMultiPunch = 7,
    StateBackPunch = 8,
    StateForwardPunch = 9,
    StateForwardMultiPunch = 10,
    StateCrouchPunch = 12,
    StateAirPunch = 13,
    StateKick = 14,
    StateForwardKick = 15,
    StateLowKick = 16,
    StateCrouchKick = 18,
    StateAirKick = 19,
    StateHitLight = 20,
    StateHitMedium = 21,
    StateHitHeavy = 22,
    StateHitCrouching = 23,
    StateKnockedDown = 24,
    StateSwept = 25,
    StateDefeatedFall = 26,
    StateGetUp = 27,
    StateHitLow = 28,
    StatePullAttack = 29,
    StatePulled = 30,
    StateSpecial = 32,
    StateDizzy = 34,
    StateVictory = 38,
    StateBlock = 39,
    StateCrouchBlock = 40,
    StateTurn = 41
};

// States moved by velocity and gravity instead of their set's displacement.
inline const std::set<int> BallisticStates = {1,  2,  13, 19, 20, 21, 22, 23,
                                              24, 25, 26, 28, 33, 39, 40};

// States whose set is rewound when they end.
inline const std::set<int> RewindStates = {1,  2,  3,  13, 19, 20, 21, 22,
                                           23, 24, 25, 26, 28, 33, 39, 40};

// The only states in which a fighter can hit.
inline const std::set<int> AttackStates = {6,  7,  8,  9,  10, 11, 12, 13, 14,
                                           15, 16, 17, 18, 19, 29, 32, 37};

inline bool isBlockState(int state) {
    return state == StateBlock || state == StateCrouchBlock;
}
