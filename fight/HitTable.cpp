/*
 * Maps an attack state to how its hit lands: damage, the defender's reaction in each posture,
 * sound, blood, camera shake, crowd lines and knock-back. hitRule scans the constant table in
 * order and returns the first row whose states list the attack, falling back to a row that changes
 * nothing. standingBlockStops decides separately which attacks a standing block stops. Rows live
 * in static storage, so the reference hitRule returns stays valid for as long as the program runs.
 */
#include "fight/HitTable.hpp"

#include "fighters/FighterState.hpp"

namespace {

// States 11 and 17 have no moves of their own; they share their neighbours' rules.
// clang-format off
const HitRule hitRules[] = {
    // states                                     damage crouching                             airborne                                standing
    // sound rule, hit sound slot, blood, camera shake, crowd lines, knock-back
    {{StatePunch, StateBackPunch, -1},               3, {StateHitCrouching, {350, 0}, 0, 0},    {StateKnockedDown, {600, 250}, 1, 2},   {StateHitLight, {450, 0}, 0, 0},
     HitSoundSlot, 1, BloodNone, false, false, true},
    {{StateMultiPunch, -1, -1},                      3, {StateHitCrouching, {450, 0}, 0, 0},    {StateKnockedDown, {500, 250}, 3, 4},   {StateHitHeavy, {650, 0}, 0, 0},
     HitSoundSlot, 4, BloodNone, false, false, true},
    {{StateForwardPunch, 11, -1},                    4, {StateHitCrouching, {450, 0}, 0, 0},    {StateKnockedDown, {600, 250}, 3, 4},   {StateHitMedium, {600, 0}, 0, 0},
     HitSoundRolledByPlayer1, 8, BloodStandard, false, false, true},
    {{StateForwardMultiPunch, -1, -1},               3, {StateHitCrouching, {450, 0}, 0, 0},    {StateKnockedDown, {500, 250}, 3, 3},   {StateHitMedium, {650, 0}, 0, 0},
     HitSoundSlot, 8, BloodStandard, false, false, true},
    {{StateCrouchPunch, -1, -1},                     4, {StateKnockedDown, {500, 1200}, 3, 4},  {StateKnockedDown, {500, 1200}, 3, 4},  {StateKnockedDown, {500, 1200}, 3, 4},
     HitSoundSlot, 0, BloodStandard, true, true, true},
    {{StateAirPunch, -1, -1},                        4, {StateHitCrouching, {300, 0}, 0, 0},    {StateKnockedDown, {600, 650}, 3, 4},   {StateKnockedDown, {500, 650}, 3, 3},
     HitSoundSlot, 1, BloodNone, false, false, true},
    {{StateKick, 17, StateAirKick},                  4, {StateHitCrouching, {450, 0}, 0, 0},    {StateKnockedDown, {600, 250}, 1, 2},   {StateHitHeavy, {650, 0}, 0, 0},
     HitSoundSlot, 2, BloodNone, false, false, true},
    {{StateForwardKick, -1, -1},                     4, {StateHitCrouching, {450, 0}, 0, 0},    {StateKnockedDown, {650, 300}, 2, 1},   {StateHitMedium, {600, 0}, 0, 0},
     HitSoundSlot, 0, BloodStandard, true, false, true},
    {{StateLowKick, -1, -1},                         4, {StateSwept, {500, 500}, 1, 1},         {StateSwept, {500, 500}, 1, 1},         {StateSwept, {500, 500}, 1, 1},
     HitSoundSlot, 4, BloodLowKick, false, false, true},
    {{StateCrouchKick, -1, -1},                      4, {StateHitCrouching, {150, 0}, 0, 0},    {StateKnockedDown, {450, 100}, 4, 3},   {StateHitLow, {350, 0}, 0, 0},
     HitSoundSlot, 1, BloodNone, false, false, true},
    {{StatePullAttack, -1, -1},                      8, {StatePulled, {0, 0}, 0, 0},            {StatePulled, {0, 0}, 0, 0},            {StatePulled, {0, 0}, 0, 0},
     HitSoundNone, 0, BloodNone, false, false, false},
    {{StateSpecial, -1, -1},                        20, {StateHitCrouching, {250, 0}, 0, 0},    {StateKnockedDown, {450, 100}, 3, 4},   {StateHitHeavy, {600, 0}, 0, 0},
     HitSoundAttackerSpecial, 0, BloodNone, false, false, true},
};

// A negative state leaves the defender's state as it is, and zero voices play nothing, so a
// defender hit by an attack without a row keeps its posture silently.
const HitReaction unchanged = {-1, {0, 0}, 0, 0};
// Given for any attack no row covers: zero damage, no sound or blood, no shake or crowd lines, and
// knocksBack false so the defender keeps its velocity.
const HitRule otherAttack = {{-1, -1, -1}, 0, unchanged, unchanged, unchanged,
                             HitSoundNone, 0, BloodNone, false, false, false};
// clang-format on

bool ruleCovers(const HitRule& rule, int attackState) {
    // All three slots are compared, so one row can serve several states, as the kick row does for
    // 17, the kick and the air kick.
    for (const int state : rule.states)
        if (state == attackState)
            return true;
    return false;
}

} // namespace

// Rows are tried in table order and the first match wins. For example, StateAirKick reaches the
// kick row, seventh in the table, and gets 4 damage. A state listed nowhere gets otherAttack and 0
// damage.
const HitRule& hitRule(int attackState) {
    for (const HitRule& rule : hitRules)
        if (ruleCovers(rule, attackState))
            return rule;
    // A reference to static data, so callers may keep it after the call.
    return otherAttack;
}

bool standingBlockStops(int attackState) {
    // The low kick and the crouch kick are the only states a standing block lets through. Every
    // other state is stopped, unlisted ones included: StatePunch gives true and StateLowKick
    // false.
    return attackState != StateLowKick && attackState != StateCrouchKick;
}
