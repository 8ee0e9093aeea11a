/*
 * Drives a computer fighter. chooseCpuMode sets a plan in cpuMode from the arena edges, the
 * distance to the opponent, the opponent's state and whether the opponent holds an attack key,
 * with random rolls checked against the difficulty's skill chance. actCpu then turns that plan
 * into a fighter state, a sound or a jump. Counters on the Fighter (crouch patience, evade steps,
 * the low-counter flag and the release flag) carry the plan across calls, and the difficulty
 * indexes both cpuStyles and cpuSkillChance.
 */
#include "fighters/CpuOpponent.hpp"

#include "fighters/Fighter.hpp"
#include "fighters/Jumps.hpp"
#include "fighters/PlayerInput.hpp"
#include "fighters/StageGeometry.hpp"
#include "sound/SoundBanks.hpp"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

// Distances between the fighters, in view units.
constexpr float CornerMargin = 30.f;
constexpr float DefendRange = 190.f;
constexpr float CloseRange = 170.f;
constexpr float RetreatRange = 350.f;
constexpr float ApproachRange = 400.f;

// The number of consecutive close-crouch decisions before ducking turns into an attack, and the
// number of decisions an evade lasts.
constexpr int CrouchPatience = 7;
constexpr int EvadeDecisions = 21;
constexpr int RetreatJumpAbove = 92;
constexpr int LowKickSlot = 6;
// A threshold that no roll of 0 to 99 passes.
constexpr int NeverAbove = 99;

struct AttackPick {
    int state;
    int slot; // BankHits slot
};

// Five attacks here, and the full list adds the low kick and the multi-punch. attack picks one
// entry with equal odds.
const std::vector<AttackPick> easyAttacks = {{StatePunch, 5},
                                             {StateForwardPunch, 5},
                                             {StateKick, 6},
                                             {StateForwardKick, 5},
                                             {StateBackPunch, 5}};

const std::vector<AttackPick> fullAttacks = {
    {StatePunch, 5},      {StateForwardPunch, 5}, {StateKick, 6},     {StateLowKick, 6},
    {StateMultiPunch, 6}, {StateForwardKick, 5},  {StateBackPunch, 5}};

// How the computer plays at one difficulty; rolls are 0 to 99 and pass when above.
struct CpuStyle {
    // A roll passes a threshold when it is greater. −1 lets every roll from 0 to 99 pass, so the
    // third row always counters low and always low-kicks a blocker, while NeverAbove lets no roll
    // pass.
    int jumpForwardAbove;
    int specialAbove;
    float specialDistance;
    int specialCooldown;
    int counterLowKickAbove; // after jumping over a low attack
    int blockedLowKickAbove; // against a blocking opponent
    int followUpAbove;
    const std::vector<AttackPick>& attacks;
};

// Indexed by difficulty.
const CpuStyle cpuStyles[] = {
    {98, 94, 350.f, 60, 95, NeverAbove, 96, easyAttacks},
    {97, 90, 350.f, 50, 80, 80, 90, fullAttacks},
    {96, 86, 325.f, 45, -1, -1, 80, fullAttacks},
};

int rollPercent() {
    // rand modulo 100, so 0 to 99.
    return std::rand() % 100;
}

float distanceBetween(const Fighter& a, const Fighter& b) {
    return std::fabs(a.position.x - b.position.x);
}

// The plan from the distance alone; at exactly 170 or from 350 to 400 it stays.
int planByDistance(int mode, float distance, bool skilled) {
    // At distance 300 with the Idle plan, the result is Retreat. At 380, the current plan stays
    // whatever it was.
    if (distance < CloseRange) {
        return skilled ? CpuModeAttack : CpuModeRetreat;
    }
    if (distance > ApproachRange) {
        return CpuModeApproach;
    }
    const bool holdingBack = mode == CpuModeIdle || mode == CpuModeDefend || mode == CpuModeDuck;
    if (distance > CloseRange && distance < RetreatRange && holdingBack) {
        return CpuModeRetreat;
    }
    return mode;
}

void approach(Fighter& fighter, int roll, float distance) {
    const CpuStyle& style = cpuStyles[fighter.difficulty];
    // The jump is tested first. With a threshold of 98, only a roll of 99 jumps forward. The
    // special also needs the fighter to have one, the distance to be past the style's range and
    // the cooldown to have gone below zero.
    if (roll > style.jumpForwardAbove) {
        jumpDiagonally(fighter, JumpSpeedForward);
    } else if (roll > style.specialAbove && fighter.hasSpecial &&
               distance > style.specialDistance && fighter.specialCooldown < 0) {
        fighter.state = StateSpecial;
        fighter.specialCooldown = style.specialCooldown;
    } else {
        fighter.state = StateWalkForward;
    }
}

void retreat(Fighter& fighter, int roll) {
    // Rolls 93 to 99, 7 in 100, jump backwards.
    if (roll > RetreatJumpAbove) {
        jumpDiagonally(fighter, JumpSpeedBack);
    } else {
        fighter.state = StateWalkBack;
    }
}

void vault(Fighter& fighter, const char* line) {
    // The line is printed to standard output before the jump.
    std::cout << line << std::endl;
    leaveGround(fighter, StateJumpDiagonal, JumpSpeedForward);
}

void lowKick(Fighter& fighter) {
    fighter.state = StateLowKick;
    playSound(BankHits, LowKickSlot);
}

bool triesLowKick(Fighter& fighter, int roll, int opponentState) {
    const CpuStyle& style = cpuStyles[fighter.difficulty];
    // The counter flag is cleared only when it fires. Until then it stays set for later attack
    // decisions.
    if (fighter.cpuCounterLow && roll > style.counterLowKickAbove) {
        fighter.cpuCounterLow = false;
        return true;
    }
    return opponentState == StateBlock && roll > style.blockedLowKickAbove;
}

void attack(Fighter& fighter, int roll, int opponentState) {
    if (triesLowKick(fighter, roll, opponentState)) {
        lowKick(fighter);
        return;
    }
    const CpuStyle& style = cpuStyles[fighter.difficulty];
    // rand modulo the list size. The index is printed to standard output.
    const int pick = std::rand() % static_cast<int>(style.attacks.size());
    std::cout << pick << std::endl;
    fighter.state = style.attacks[pick].state;
    playSound(BankHits, style.attacks[pick].slot);
    // With a threshold of 96, rolls 97 to 99 set FollowUp, which the next chooseCpuMode turns into
    // Attack without a roll. Other rolls fall back to retreating.
    fighter.cpuMode = roll > style.followUpAbove ? CpuModeFollowUp : CpuModeRetreat;
}

// Blocks, or jumps straight up over a low attack and counters low later.
void defend(Fighter& fighter, int roll, int opponentState) {
    // Defending needs a roll below the skill chance. Otherwise the fighter stands idle.
    if (roll >= cpuSkillChance[fighter.difficulty]) {
        fighter.state = StateIdle;
        return;
    }
    fighter.blocking = true;
    if (opponentState == StateLowKick || opponentState == StateCrouchKick) {
        // A straight-up jump with no horizontal speed clears the low attack, and the flag arms the
        // later low-kick counter.
        leaveGround(fighter, StateJumpUp, 0.f);
        fighter.cpuCounterLow = true;
    } else {
        fighter.state = StateBlock;
        fighter.cpuMode = CpuModeAttack;
    }
}

void duck(Fighter& fighter, int roll) {
    // When this roll fails, nothing is set, and actCpu has already cleared crouching.
    if (roll < cpuSkillChance[fighter.difficulty]) {
        fighter.crouching = true;
        fighter.state = StateCrouch;
    }
}

void actOnPlan(Fighter& fighter, int roll, float distance, int opponentState) {
    switch (fighter.cpuMode) {
    case CpuModeIdle:
        fighter.state = StateIdle;
        break;
    case CpuModeApproach:
        approach(fighter, roll, distance);
        break;
    case CpuModeRetreat:
        retreat(fighter, roll);
        break;
    case CpuModeAttack:
        attack(fighter, roll, opponentState);
        break;
    case CpuModeVaultLeftEdge:
        vault(fighter, "Sobrepaso izq");
        break;
    case CpuModeVaultRightEdge:
        vault(fighter, "Sobrepaso dcha");
        break;
    case CpuModeDefend:
        defend(fighter, roll, opponentState);
        break;
    case CpuModeDuck:
    case CpuModeEvade:
        duck(fighter, roll);
        break;
    default:
        break;
    }
}

// Several air attacks in one jump are possible: no cooldown or once-per-jump flag.
void airAttack(Fighter& fighter) {
    // The strip of the state being left is rewound, so it starts from its first frame the next
    // time it is entered.
    fighter.animations[fighter.state].rewind();
    fighter.cpuReleaseSent = false;
    const bool punch = std::rand() % 2 == 0;
    fighter.state = punch ? StateAirPunch : StateAirKick;
    // actCpu allows another air attack only once airAttackDelay is below zero.
    fighter.airAttackDelay = 2;
    playSound(BankHits, punch ? 5 : 6);
    fighter.cpuMode = CpuModeRetreat;
}

void lowKickFromCrouch(Fighter& fighter) {
    fighter.animations[fighter.state].rewind();
    fighter.crouching = false;
    fighter.cpuReleaseSent = false;
    lowKick(fighter);
    fighter.cpuMode = CpuModeRetreat;
}

// Lets a held crouch or block play out, once.
bool releaseHeldPose(Fighter& fighter) {
    // A crouch is released unless the plan is Duck or Evade, and a block unless the plan is
    // Defend.
    const bool crouchToRelease = fighter.state == StateCrouch && fighter.cpuMode != CpuModeDuck &&
                                 fighter.cpuMode != CpuModeEvade;
    const bool blockToRelease = isBlockState(fighter.state) && fighter.cpuMode != CpuModeDefend;
    if (!crouchToRelease && !blockToRelease) {
        return false;
    }
    // cpuReleaseSent makes the freeze release, and the switch to FollowUp after a block, happen
    // once per pose.
    if (!fighter.cpuReleaseSent) {
        fighter.animations[fighter.state].releaseFreeze();
        if (blockToRelease) {
            fighter.cpuMode = CpuModeFollowUp;
        }
    }
    fighter.cpuReleaseSent = true;
    // This keeps returning true while the pose lasts, so actCpu skips planning until the state
    // changes.
    return true;
}

} // namespace

void Fighter::chooseCpuMode(Fighter opponent) {
    // FollowUp lasts one decision and then becomes Attack without any roll.
    if (cpuMode == CpuModeFollowUp) {
        cpuMode = CpuModeAttack;
        return;
    }
    if (cpuMode == CpuModeEvade) {
        // Evade counts down its decisions and then approaches. With 21 decisions, the 21st call
        // switches.
        --cpuEvadeSteps;
        if (cpuEvadeSteps <= 0) {
            cpuMode = CpuModeApproach;
        }
        return;
    }
    // skilled means a roll below the difficulty's skill chance.
    const bool skilled = rollPercent() < cpuSkillChance[difficulty];
    const float distance = distanceBetween(*this, opponent);
    const bool attackHeld = isAttackKeyHeld(opponent.playerNumber);
    const bool easy = difficulty == DifficultyEasy;
    const float x = position.x;
    // The edges are checked before everything else. A vault needs both the fighter and the camera
    // within 30 units of the same limit.
    if (x + CornerMargin > fighterLimitRight && cameraOffset + CornerMargin > cameraLimitRight) {
        cpuMode = CpuModeVaultRightEdge;
    } else if (x - CornerMargin < fighterLimitLeft &&
               cameraOffset - CornerMargin < cameraLimitLeft) {
        cpuMode = CpuModeVaultLeftEdge;
    } else if (attackHeld && !easy && distance < DefendRange) {
        cpuCrouchPatience = CrouchPatience;
        cpuMode = skilled ? CpuModeDefend : CpuModeIdle;
    } else if (opponent.state == StateSpecial) {
        if (skilled) {
            cpuMode = CpuModeEvade;
            cpuEvadeSteps = EvadeDecisions;
        }
    } else if (!easy && opponent.state == StateCrouch && distance < CloseRange) {
        cpuMode = CpuModeDuck;
        // Patience starts at 7 and drops by one on each consecutive close-crouch decision. The
        // seventh brings it to 0, which plans an attack and restarts the count.
        --cpuCrouchPatience;
        if (cpuCrouchPatience <= 0) {
            cpuCrouchPatience = CrouchPatience;
            cpuMode = CpuModeAttack;
        }
    } else {
        // This branch and the defend branch refill patience. The vault and special branches leave
        // it as it is.
        cpuCrouchPatience = CrouchPatience;
        cpuMode = planByDistance(cpuMode, distance, skilled);
    }
}

void Fighter::actCpu(Fighter opponent) {
    chooseCpuMode(opponent);
    const float distance = distanceBetween(*this, opponent);
    // chooseCpuMode has already run, so its counters keep moving while the fighter is hit in the
    // air or dizzy.
    if (hitInAir || dizzy) {
        return;
    }
    if (airborne && cpuMode == CpuModeAttack && airAttackDelay < 0) {
        airAttack(*this);
    } else if (cpuMode == CpuModeAttack && crouching) {
        lowKickFromCrouch(*this);
    } else if (!releaseHeldPose(*this) && !actionLocked) {
        // The flags are cleared before acting, so only the plan chosen now can set crouching or
        // blocking again.
        cpuReleaseSent = crouching = blocking = false;
        actOnPlan(*this, rollPercent(), distance, opponent.state);
    }
}
