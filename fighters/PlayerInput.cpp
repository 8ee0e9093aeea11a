/*
 * Turns held keys into a fighter's next state for one logic step. readInput picks a handler by
 * situation: an air attack, a held block, a crouch or standing. Each handler tests keys in a fixed
 * order, and the first match wins. Attacks go through startAttack and the attackMoves table, which
 * set the state, play the player's sound and raise attackLatch or attackCooldown. attackLatch
 * stops the latching attacks from repeating until punch, kick and the spare key are all released.
 */
#include "fighters/PlayerInput.hpp"

#include "fighters/Fighter.hpp"
#include "fighters/Jumps.hpp"
#include "fighters/Keyboard.hpp"
#include "sound/Settings.hpp"
#include "sound/SoundBanks.hpp"

namespace {

// Forward and back follow the fighter's facing; the rest are the bindings.
struct PlayerControls {
    bool secondPlayer;
    int forward;
    int back;
    int jump;
    int crouch;
    int block;
    int punch;
    int multiPunch;
    int kick;
};

// Built fresh each step from the globals, so forward and back pick up the facing words written
// that frame.
PlayerControls player1Controls() {
    return {false,      p1FacingForwardKey, p1FacingBackKey, p1JumpKey, p1CrouchKey,
            p1BlockKey, p1PunchKey,         p1MultiPunchKey, p1KickKey};
}

PlayerControls player2Controls() {
    return {true,       p2FacingForwardKey, p2FacingBackKey, p2JumpKey, p2CrouchKey,
            p2BlockKey, p2PunchKey,         p2MultiPunchKey, p2KickKey};
}

enum AttackMove {
    MoveAirPunch,
    MoveAirKick,
    MoveCrouchPunch,
    MoveCrouchKick,
    MoveLowKick,
    MoveForwardPunch,
    MoveForwardMultiPunch,
    MoveForwardKick,
    MoveBackPunch,
    MoveMultiPunch,
    MoveBackKick,
    MoveKick,
    MovePunch,
    MoveCount
};

struct AttackMoveSpec {
    int state;
    int player1Slot; // BankHits slots
    int player2Slot;
    bool latches; // held off until the attack keys are released
    bool cools;   // needs and restarts the attack cooldown
};

// Indexed by AttackMove, so its rows must stay in the enum's order; MoveCount sizes it.
const AttackMoveSpec attackMoves[MoveCount] = {
    {StateAirPunch, 5, 5, false, true},
    {StateAirKick, 7, 6, false, true},
    {StateCrouchPunch, 6, 7, true, true},
    {StateCrouchKick, 5, 6, true, true},
    {StateLowKick, 6, 6, true, false},
    {StateForwardPunch, 5, 5, true, false},
    {StateForwardMultiPunch, 7, 7, true, false},
    {StateForwardKick, 5, 6, true, false},
    {StateBackPunch, 6, 5, true, false},
    {StateMultiPunch, 7, 7, true, false},
    {StateKick, 5, 7, true, false},
    {StateKick, 6, 6, true, false},
    {StatePunch, 6, 5, true, false},
};

constexpr int AttackCooldownSteps = 20;
constexpr int SpecialCooldownSteps = 30;

bool held(int key) {
    return isKeyHeld(key);
}

void startAttack(Fighter& fighter, AttackMove move, const PlayerControls& controls) {
    const AttackMoveSpec& spec = attackMoves[move];
    fighter.state = spec.state;
    playSound(BankHits, controls.secondPlayer ? spec.player2Slot : spec.player1Slot);
    if (spec.latches) {
        fighter.attackLatch = true;
    }
    // Only air and crouch attacks set the cooldown. With 20, the counter is lowered before input
    // each step, so it is next below zero 21 steps later.
    if (spec.cools) {
        fighter.attackCooldown = AttackCooldownSteps;
    }
}

void airAttack(Fighter& fighter, const PlayerControls& controls) {
    // Any cooldown of zero or more refuses the air attack. Punch wins when both keys are held.
    if (fighter.attackCooldown >= 0) {
        return;
    }
    const bool punch = held(controls.punch);
    if (!punch && !held(controls.kick)) {
        return;
    }
    // The current set is rewound before the air attack replaces it. Velocity and airborne are
    // kept, and both air attacks are ballistic, so the arc goes on.
    fighter.returnToIdle();
    startAttack(fighter, punch ? MoveAirPunch : MoveAirKick, controls);
    // One air attack per jump, until land sets this back.
    fighter.airAttackReady = false;
}

// The block strip stands on its freeze frame until the key is let go.
void holdBlock(Fighter& fighter, const PlayerControls& controls) {
    // Letting go of block releases the freeze, so the block strip plays out and the state ends.
    if (!held(controls.block)) {
        fighter.blocking = false;
        fighter.animations[fighter.state].releaseFreeze();
    }
}

void crouchInput(Fighter& fighter, const PlayerControls& controls) {
    const bool canAttack = !fighter.attackLatch && fighter.attackCooldown < 0;
    // The state test keeps a held punch from restarting a crouch punch that is already playing.
    if (canAttack && held(controls.punch) && fighter.state != StateCrouchPunch) {
        // Crouches again from the first frame once the punch is over.
        fighter.animations[fighter.state].rewind();
        startAttack(fighter, MoveCrouchPunch, controls);
    } else if (canAttack && held(controls.kick)) {
        startAttack(fighter, MoveCrouchKick, controls);
    } else if (held(controls.block) && !noBlockMode) {
        fighter.state = StateCrouchBlock;
        fighter.blocking = true;
    } else if (!held(controls.crouch)) {
        fighter.crouching = false;
        fighter.animations[fighter.state].releaseFreeze();
    } else if (!fighter.actionLocked) {
        fighter.state = StateCrouch;
    }
}

void forwardInput(Fighter& fighter, const PlayerControls& controls) {
    const bool latched = fighter.attackLatch;
    if (held(controls.jump)) {
        jumpDiagonally(fighter, JumpSpeedForward);
    } else if (fighter.hasSpecial && held(controls.back) && held(controls.punch) &&
               fighter.specialCooldown < 0) {
        fighter.specialCooldown = SpecialCooldownSteps;
        fighter.state = StateSpecial;
    } else if (!latched && held(controls.punch)) {
        // Holding multi-punch along with punch picks the multi-punch variant.
        startAttack(fighter, held(controls.multiPunch) ? MoveForwardMultiPunch : MoveForwardPunch,
                    controls);
    } else if (!latched && held(controls.kick)) {
        startAttack(fighter, MoveForwardKick, controls);
    } else {
        fighter.state = StateWalkForward;
    }
}

void backInput(Fighter& fighter, const PlayerControls& controls) {
    const bool latched = fighter.attackLatch;
    if (held(controls.jump)) {
        jumpDiagonally(fighter, JumpSpeedBack);
    } else if (!latched && held(controls.punch)) {
        startAttack(fighter, held(controls.multiPunch) ? MoveMultiPunch : MoveBackPunch, controls);
    } else if (!latched && held(controls.kick)) {
        startAttack(fighter, MoveBackKick, controls);
    } else {
        fighter.state = StateWalkBack;
    }
}

// A new move from standing, once the current state has ended.
void groundInput(Fighter& fighter, const PlayerControls& controls) {
    const bool latched = fighter.attackLatch;
    // Keys are tested in this order: crouch, forward, back, jump, kick, punch, block. Crouch with
    // kick gives a low kick.
    if (held(controls.crouch)) {
        if (!latched && held(controls.kick)) {
            startAttack(fighter, MoveLowKick, controls);
        } else {
            fighter.crouching = true;
            fighter.state = StateCrouch;
        }
    } else if (held(controls.forward)) {
        forwardInput(fighter, controls);
    } else if (held(controls.back)) {
        backInput(fighter, controls);
    } else if (held(controls.jump)) {
        // A straight jump plays the voice but no whoosh.
        leaveGround(fighter, StateJumpUp, 0.f);
        playJumpVoice(fighter);
    } else if (!latched && held(controls.kick)) {
        startAttack(fighter, MoveKick, controls);
    } else if (!latched && held(controls.punch)) {
        startAttack(fighter, held(controls.multiPunch) ? MoveMultiPunch : MovePunch, controls);
    } else if (held(controls.block) && !noBlockMode) {
        fighter.state = StateBlock;
        fighter.blocking = true;
    }
}

void readInput(Fighter& fighter, const PlayerControls& controls) {
    // A fighter hit in the air, or dizzy, takes no input.
    if (fighter.hitInAir || fighter.dizzy) {
        return;
    }
    // The air attack is open once the fighter is airborne, has not used it this jump and is past
    // its delay. Otherwise a held block is handled first, then a crouch, then standing input.
    if (fighter.airborne && fighter.airAttackReady && fighter.airAttackDelay < 0) {
        airAttack(fighter, controls);
    } else if (fighter.blocking) {
        holdBlock(fighter, controls);
    } else if (fighter.crouching) {
        crouchInput(fighter, controls);
    } else if (!fighter.actionLocked) {
        groundInput(fighter, controls);
    }
}

} // namespace

bool isAttackKeyHeld(int player) {
    if (player == 1) {
        return held(p1PunchKey) || held(p1KickKey) || held(sf::Keyboard::V);
    }
    return held(p2PunchKey) || held(p2KickKey) || held(sf::Keyboard::B);
}

void Fighter::readInputPlayer1() {
    // Player 1 releases its latch and reads input in the same step.
    if (attackLatch && !isAttackKeyHeld(playerNumber)) {
        attackLatch = false;
    }
    readInput(*this, player1Controls());
}

// Player 2 reads nothing else while its latch is set, not even on the step
// that releases it.
void Fighter::readInputPlayer2() {
    if (attackLatch) {
        attackLatch = isAttackKeyHeld(playerNumber);
        return;
    }
    readInput(*this, player2Controls());
}
