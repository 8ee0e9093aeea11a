/*
 * Drives keyboard fighters through their input readers and single update steps, and checks the
 * state, flags, cooldowns and sounds that each key combination yields. Helpers in the anonymous
 * namespace turn an Action into the player's bound key and replace the fixture's held-key set.
 * Another helper picks the reader for the fighter's player number, and playerFighter makes a
 * fighter whose attack and special cooldowns are both -1. Most tests are tables run for both
 * players, each row labelled through SCOPED_TRACE. Expected sounds are lists of bank and slot
 * pairs, compared with what soundsPlayedBy records while the given call runs. Tests that step the
 * fighter go through logicStep; the others call a reader directly.
 */
#include "FighterFixture.hpp"

#include <string>

using fixture::FighterTest;
using fixture::makeFighter;
using fixture::SoundSlot;
using fixture::soundsPlayedBy;

namespace {

// The actions in binding order, as they stand on the controls screen.
enum Action { Back, Forward, Jump, Crouch, Block, Punch, MultiPunch, Kick };

// Relies on the enum listing actions in the same order as the bindings, starting at Back, so an
// action is an offset from the player's Back binding. Punch is 5, for example, so player 1's punch
// key is keyBinding(BindP1Back + 5).
int keyFor(int player, Action action) {
    return keyBinding((player == 1 ? BindP1Back : BindP2Back) + action);
}

// Clears the held set first, so each call replaces every held key rather than adding to them; an
// empty list releases all keys.
void holdActions(int player, const std::vector<Action>& actions) {
    fixture::heldKeys().clear();
    for (const Action action : actions) {
        fixture::heldKeys().insert(keyFor(player, action));
    }
}

// Only player number 2 goes to the second reader; any other number, including 0, reads as player
// 1.
void readInput(Fighter& fighter) {
    if (fighter.playerNumber == 2) {
        fighter.readInputPlayer2();
    } else {
        fighter.readInputPlayer1();
    }
}

// One logic step of a keyboard fighter.
void logicStep(Fighter& fighter) {
    // The accumulator is overwritten before each update, so every call starts from the same
    // accumulated time whatever earlier steps left in it.
    fighter.stepAccumulator = 0.05f;
    fighter.updatePlayer(fighter.playerNumber == 2);
}

// Both cooldowns start at -1. The tests treat a negative cooldown as ready:
// CrouchAndAirAttacksNeedTheCooldown expects attacks to start only below 0. A fresh fighter may
// therefore attack and use its special at once.
Fighter playerFighter(int player, bool hasSpecial = true, bool isMale = true) {
    Fighter fighter = makeFighter(hasSpecial, isMale);
    fighter.playerNumber = player;
    fighter.attackCooldown = -1;
    fighter.specialCooldown = -1;
    return fighter;
}

// Builds the expected sound list from hit-bank slots; an empty initializer list gives an empty
// vector, meaning no sound is expected.
std::vector<SoundSlot> hits(std::initializer_list<int> slots) {
    std::vector<SoundSlot> sounds;
    for (const int slot : slots) {
        sounds.emplace_back(BankHits, slot);
    }
    return sounds;
}

const SoundSlot MaleJumpVoice{BankMale, MaleJump};
const SoundSlot Whoosh{BankHits, 10};

} // namespace

TEST_F(FighterTest, StandingDecisionTree) {
    // One row per key combination. The two slots are separate because some moves expect a
    // different hit sound per player, such as the back kick with slot 5 for player 1 and 7 for
    // player 2.
    struct Case {
        const char* name;
        std::vector<Action> keys;
        bool hasSpecial;
        int state;
        int player1Slot; // -1: no attack sound
        int player2Slot;
        bool latch;
    };
    // The rows fix the precedence the reader must keep: forward over back, kick over punch and
    // crouch over forward. Forward plus back plus punch gives the special only when hasSpecial is
    // set, and the forward punch otherwise. Multi-punch alone does nothing; it only changes a
    // punch.
    const Case cases[] = {
        {"nothing", {}, true, StateIdle, -1, -1, false},
        {"forward", {Forward}, true, StateWalkForward, -1, -1, false},
        {"back", {Back}, true, StateWalkBack, -1, -1, false},
        {"forward beats back", {Forward, Back}, true, StateWalkForward, -1, -1, false},
        {"punch", {Punch}, true, StatePunch, 6, 5, true},
        {"multi-punch alone", {MultiPunch}, true, StateIdle, -1, -1, false},
        {"multi-punch walking", {MultiPunch, Forward}, true, StateWalkForward, -1, -1, false},
        {"multi-punch", {MultiPunch, Punch}, true, StateMultiPunch, 7, 7, true},
        {"kick", {Kick}, true, StateKick, 6, 6, true},
        {"kick wins over punch", {Kick, Punch}, true, StateKick, 6, 6, true},
        {"back kick", {Back, Kick}, true, StateKick, 5, 7, true},
        {"back punch", {Back, Punch}, true, StateBackPunch, 6, 5, true},
        {"back multi-punch", {Back, Punch, MultiPunch}, true, StateMultiPunch, 7, 7, true},
        {"forward punch", {Forward, Punch}, true, StateForwardPunch, 5, 5, true},
        {"forward multi-punch",
         {Forward, Punch, MultiPunch},
         true,
         StateForwardMultiPunch,
         7,
         7,
         true},
        {"forward kick", {Forward, Kick}, true, StateForwardKick, 5, 6, true},
        {"special", {Forward, Back, Punch}, true, StateSpecial, -1, -1, false},
        {"no special", {Forward, Back, Punch}, false, StateForwardPunch, 5, 5, true},
        {"low kick", {Crouch, Kick}, true, StateLowKick, 6, 6, true},
        {"crouch beats forward", {Crouch, Forward}, true, StateCrouch, -1, -1, false},
        {"block", {Block}, true, StateBlock, -1, -1, false},
    };
    for (const int player : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " player " + std::to_string(player));
            // Called before each row so no row depends on what the previous one left behind.
            resetGlobals();
            Fighter fighter = playerFighter(player, c.hasSpecial);
            holdActions(player, c.keys);
            const int slot = player == 1 ? c.player1Slot : c.player2Slot;
            // A negative slot maps to an empty list, so a row such as walking expects no hit sound
            // at all.
            const std::vector<SoundSlot> expected = slot < 0 ? hits({}) : hits({slot});
            EXPECT_EQ(soundsPlayedBy([&] { readInput(fighter); }), expected);
            EXPECT_EQ(fighter.state, c.state);
            EXPECT_EQ(fighter.attackLatch, c.latch);
            EXPECT_EQ(fighter.blocking, c.state == StateBlock);
            EXPECT_EQ(fighter.crouching, c.state == StateCrouch);
            // Only the special arms its cooldown, at 30; every other row must leave it at the -1
            // set by playerFighter.
            EXPECT_EQ(fighter.specialCooldown, c.state == StateSpecial ? 30 : -1);
            EXPECT_EQ(fighter.attackCooldown, -1) << "standing attacks ignore the cooldown";
        }
    }
}

TEST_F(FighterTest, Jumps) {
    struct Case {
        const char* name;
        std::vector<Action> keys;
        int state;
        float velocityX;
        bool whoosh;
    };
    // Jump wins over every other key in these rows. A punch or kick held alongside it starts no
    // attack and sets no latch, and forward plus back plus punch jumps diagonally instead of doing
    // the special. The expected horizontal speed is -500 for forward and 500 for back, for both
    // players.
    const Case cases[] = {
        {"straight up", {Jump, Punch}, StateJumpUp, 0.f, false},
        {"forward", {Jump, Forward}, StateJumpDiagonal, -500.f, true},
        {"forward over special", {Jump, Forward, Back, Punch}, StateJumpDiagonal, -500.f, true},
        {"back", {Jump, Back, Kick}, StateJumpDiagonal, 500.f, true},
    };
    for (const int player : {1, 2}) {
        for (const bool isMale : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + " player " + std::to_string(player) +
                             (isMale ? " male" : " female"));
                Fighter fighter = playerFighter(player, true, isMale);
                // Preset to a nonzero value so the straight-up row proves the jump writes 0 rather
                // than keeping the old speed.
                fighter.velocity.x = 123.f;
                holdActions(player, c.keys);
                // The jump voice depends on isMale: the male bank's jump voice, or the female jump
                // voice in BankMirel; diagonal jumps add the whoosh.
                std::vector<SoundSlot> expected = {isMale ? MaleJumpVoice
                                                          : SoundSlot{BankMirel, VoiceFemaleJump}};
                if (c.whoosh) {
                    expected.push_back(Whoosh);
                }
                // Sorted before comparing, so the order in which the voice and the whoosh were
                // pushed here does not decide the result.
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(soundsPlayedBy([&] { readInput(fighter); }), expected);
                EXPECT_EQ(fighter.state, c.state);
                // Vertical speed is 1000 in every row, whatever the horizontal direction.
                EXPECT_EQ(fighter.velocity, sf::Vector2f(c.velocityX, 1000.f));
                EXPECT_TRUE(fighter.airborne);
                EXPECT_FALSE(fighter.attackLatch);
            }
        }
    }
}

TEST_F(FighterTest, CrouchAndAirAttacksNeedTheCooldown) {
    struct Case {
        const char* name;
        bool airborne;
        std::vector<Action> keys;
        int state;
        int player1Slot;
        int player2Slot;
        bool latch;
    };
    // Crouch rows start crouched and air rows start in a straight jump. When both are held, the
    // crouch punch wins over the crouch kick and the air punch over the air kick. Only the crouch
    // attacks set the latch.
    const Case cases[] = {
        {"crouch punch", false, {Crouch, Punch}, StateCrouchPunch, 6, 7, true},
        {"crouch kick", false, {Crouch, Kick}, StateCrouchKick, 5, 6, true},
        {"crouch punch wins", false, {Crouch, Punch, Kick}, StateCrouchPunch, 6, 7, true},
        {"air punch", true, {Punch}, StateAirPunch, 5, 5, false},
        {"air kick", true, {Kick}, StateAirKick, 7, 6, false},
        {"air punch wins", true, {Punch, Kick}, StateAirPunch, 5, 5, false},
    };
    for (const int player : {1, 2}) {
        for (const Case& c : cases) {
            // Each row runs with cooldown -1, which must start the attack, and with 0, which must
            // refuse it, so zero already counts as cooling down.
            for (const int cooldown : {-1, 0}) {
                SCOPED_TRACE(std::string(c.name) + " player " + std::to_string(player) +
                             " cooldown " + std::to_string(cooldown));
                Fighter fighter = playerFighter(player);
                const int startState = c.airborne ? StateJumpUp : StateCrouch;
                // The starting fields are set the same way for both cooldown values, so the
                // cooldown is the only thing that differs between the two runs of a row.
                fighter.state = startState;
                fighter.actionLocked = true;
                fighter.attackCooldown = cooldown;
                fighter.airborne = c.airborne;
                fighter.airAttackDelay = -1;
                fighter.crouching = !c.airborne;
                // Marks the strip the fighter starts in with freezeIndex 1, so a rewind to 0 can
                // be told apart from no change.
                Animation& startStrip = fighter.animations[startState].animations[0];
                startStrip.freezeIndex = 1;
                holdActions(player, c.keys);
                const bool starts = cooldown < 0;
                const int slot = player == 1 ? c.player1Slot : c.player2Slot;
                EXPECT_EQ(soundsPlayedBy([&] { readInput(fighter); }),
                          starts ? hits({slot}) : hits({}));
                EXPECT_EQ(fighter.state, starts ? c.state : startState);
                EXPECT_EQ(fighter.attackLatch, starts && c.latch);
                // A started attack arms the cooldown at 20; a refused one leaves the 0 untouched.
                EXPECT_EQ(fighter.attackCooldown, starts ? 20 : cooldown);
                // airAttackReady ends false only after an air attack has started, which spends the
                // one air attack allowed per jump.
                EXPECT_EQ(fighter.airAttackReady, !(starts && c.airborne));
                const bool rewinds = starts && (c.airborne || c.state == StateCrouchPunch);
                EXPECT_EQ(startStrip.freezeIndex, rewinds ? 0 : 1)
                    << "air attacks and the crouch punch rewind the strip they leave";
            }
        }
    }
}

TEST_F(FighterTest, AttackKeysHeld) {
    struct Case {
        int player;
        int key;
        bool held;
    };
    // Player 1's punch and kick count as attack keys, and so does V; multi-punch, B and player 2's
    // punch do not. For player 2 the roles of V and B swap. A player number of 0 also counts B.
    const Case cases[] = {
        {1, p1PunchKey, true},       {1, p1KickKey, true},        {1, sf::Keyboard::V, true},
        {1, p1MultiPunchKey, false}, {1, sf::Keyboard::B, false}, {1, p2PunchKey, false},
        {2, p2PunchKey, true},       {2, p2KickKey, true},        {2, sf::Keyboard::B, true},
        {2, p2MultiPunchKey, false}, {2, sf::Keyboard::V, false}, {0, sf::Keyboard::B, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " key " + std::to_string(c.key));
        hold({c.key});
        EXPECT_EQ(isAttackKeyHeld(c.player), c.held);
    }
}

TEST_F(FighterTest, TheLatchOfEachPlayer) {
    struct Case {
        int player;
        std::vector<int> stillHeld; // besides forward
        bool walksWhileHeld;
        bool walksOnRelease;
    };
    // Each row holds forward and punch with the latch already set, plus one more key. Player 1
    // walks forward both while latched and after release; player 2 stays idle in both reads.
    const Case cases[] = {
        {1, {p1PunchKey}, true, true},
        {1, {sf::Keyboard::V}, true, true},
        {2, {p2KickKey}, false, false},
        {2, {sf::Keyboard::B}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        resetGlobals();
        Fighter fighter = playerFighter(c.player);
        fighter.attackLatch = true;
        const int forward = keyFor(c.player, Forward);
        const int punch = keyFor(c.player, Punch);

        fixture::heldKeys() = {forward, punch};
        fixture::heldKeys().insert(c.stillHeld.begin(), c.stillHeld.end());
        readInput(fighter);
        EXPECT_TRUE(fighter.attackLatch);
        EXPECT_EQ(fighter.state, c.walksWhileHeld ? StateWalkForward : StateIdle)
            << "no new attack while latched";

        // Reset to idle so the second read's state cannot inherit the walk from the first.
        fighter.state = StateIdle;
        // Holding only forward releases the attack keys, which is what the test expects to clear
        // the latch.
        hold({forward});
        readInput(fighter);
        EXPECT_FALSE(fighter.attackLatch);
        EXPECT_EQ(fighter.state, c.walksOnRelease ? StateWalkForward : StateIdle);
        hold({forward, punch});
        readInput(fighter);
        EXPECT_EQ(fighter.state, StateForwardPunch) << "free again after the release";
    }
}

TEST_F(FighterTest, CrouchIsHeldUntilReleased) {
    Fighter fighter = playerFighter(1);
    holdActions(1, {Crouch});
    // Checked on each of six steps, so the fighter must stay crouched throughout and not merely
    // end up crouched.
    for (int step = 0; step < 6; ++step) {
        logicStep(fighter);
        ASSERT_EQ(fighter.state, StateCrouch);
        ASSERT_TRUE(fighter.crouching);
    }
    const Animation& crouch = fighter.animations[StateCrouch].animations[0];
    EXPECT_EQ(crouch.currentFrame, 2) << "frozen on its freeze frame";

    // On release the flag drops after one step and freezeIndex becomes 1. After two more steps the
    // strip has played back to frame 1 and the state is idle.
    holdActions(1, {});
    logicStep(fighter);
    EXPECT_FALSE(fighter.crouching);
    EXPECT_EQ(crouch.freezeIndex, 1);
    logicStep(fighter);
    logicStep(fighter);
    EXPECT_EQ(fighter.state, StateIdle);
    EXPECT_EQ(crouch.currentFrame, 1);
    EXPECT_EQ(crouch.freezeIndex, 0) << "rewound at its end, so the next crouch holds again";
}

TEST_F(FighterTest, ACrouchPunchCrouchesAgainFromTheFirstFrame) {
    Fighter fighter = playerFighter(1);
    holdActions(1, {Crouch});
    for (int step = 0; step < 4; ++step) {
        logicStep(fighter);
    }
    // Forced to -1 so the crouch punch starts whatever the preceding steps did to the cooldown.
    fighter.attackCooldown = -1;
    holdActions(1, {Crouch, Punch});
    logicStep(fighter);
    EXPECT_EQ(fighter.state, StateCrouchPunch);
    // Starting the crouch punch puts the crouch strip back on frame 1.
    EXPECT_EQ(fighter.animations[StateCrouch].animations[0].currentFrame, 1);
    // At most ten steps for the punch to end; the loop stops as soon as the state changes.
    for (int step = 0; step < 10 && fighter.state == StateCrouchPunch; ++step) {
        logicStep(fighter);
    }
    EXPECT_EQ(fighter.state, StateIdle);
    // With crouch and punch still held, the next step crouches again and is already on frame 2.
    // The latch, still set from the punch, keeps a second crouch punch from starting.
    logicStep(fighter);
    EXPECT_EQ(fighter.state, StateCrouch);
    EXPECT_TRUE(fighter.crouching);
    EXPECT_EQ(fighter.animations[StateCrouch].animations[0].currentFrame, 2);
    EXPECT_TRUE(fighter.attackLatch) << "punch is still held";
}

TEST_F(FighterTest, BlockingHoldsUntilTheKeyIsReleased) {
    // Run standing and crouched; the crouched run crouches for one step first, so the block key
    // then gives the crouch block.
    for (const bool crouched : {false, true}) {
        SCOPED_TRACE(crouched);
        resetGlobals();
        Fighter fighter = playerFighter(1);
        holdActions(1, crouched ? std::vector<Action>{Crouch} : std::vector<Action>{});
        logicStep(fighter);
        holdActions(1, crouched ? std::vector<Action>{Crouch, Block} : std::vector<Action>{Block});
        logicStep(fighter);
        const int blockState = crouched ? StateCrouchBlock : StateBlock;
        EXPECT_EQ(fighter.state, blockState);
        EXPECT_TRUE(fighter.blocking);

        // Block is held with punch, forward and jump for five steps. None of those keys may act
        // while blocking, and the latch stays clear because no punch started.
        holdActions(1, {Block, Punch, Forward, Jump});
        for (int step = 0; step < 5; ++step) {
            logicStep(fighter);
        }
        EXPECT_EQ(fighter.state, blockState) << "holding block ignores every other key";
        EXPECT_FALSE(fighter.attackLatch);

        // Releasing block, while keeping crouch in the crouched run: the flag drops at once and
        // the block strip's freezeIndex goes to 1 while it plays out.
        holdActions(1, crouched ? std::vector<Action>{Crouch} : std::vector<Action>{});
        logicStep(fighter);
        EXPECT_FALSE(fighter.blocking);
        EXPECT_EQ(fighter.animations[blockState].animations[0].freezeIndex, 1);
        // At most ten steps for the block strip to finish.
        for (int step = 0; step < 10 && fighter.state == blockState; ++step) {
            logicStep(fighter);
        }
        // Both runs pass through idle after the block ends; only the next step puts the crouched
        // run back into the crouch.
        EXPECT_EQ(fighter.state, StateIdle);
        logicStep(fighter);
        EXPECT_EQ(fighter.state, crouched ? StateCrouch : StateIdle) << "still crouching";
    }
}

TEST_F(FighterTest, NoBlockModeIgnoresTheBlockKey) {
    // Set for this test; both a standing fighter and a crouched one must then ignore the block
    // key, the crouched one staying in its crouch.
    noBlockMode = true;
    Fighter standing = playerFighter(1);
    holdActions(1, {Block});
    standing.readInputPlayer1();
    EXPECT_EQ(standing.state, StateIdle);
    EXPECT_FALSE(standing.blocking);

    Fighter crouched = playerFighter(1);
    crouched.state = StateCrouch;
    crouched.crouching = true;
    holdActions(1, {Crouch, Block});
    crouched.readInputPlayer1();
    EXPECT_EQ(crouched.state, StateCrouch);
    EXPECT_FALSE(crouched.blocking);
}

TEST_F(FighterTest, OneAirAttackPerJumpFromTheThirdStep) {
    Fighter fighter = playerFighter(1);
    fighter.attackCooldown = -100;
    holdActions(1, {Jump});
    logicStep(fighter);
    ASSERT_EQ(fighter.state, StateJumpUp);
    holdActions(1, {Punch});
    std::vector<int> attackSteps;
    // Steps count from 1 after the jump step, and the loop ends on landing or after 39 steps. Only
    // punch is held, so only the air punch's sound, hit slot 5 for player 1, marks an attack. The
    // test expects exactly one, on the third step.
    for (int step = 1; step < 40 && fighter.airborne; ++step) {
        fighter.attackCooldown = -100; // only the one-per-jump rule holds it off
        if (soundsPlayedBy([&] { logicStep(fighter); }) == hits({5})) {
            attackSteps.push_back(step);
            EXPECT_EQ(fighter.state, StateAirPunch);
        }
    }
    EXPECT_EQ(attackSteps, std::vector<int>{3});
    EXPECT_TRUE(fighter.airAttackReady) << "ready again after landing";
}

TEST_F(FighterTest, NoInputWhileLockedHitInTheAirOrDizzy) {
    struct Case {
        const char* name;
        bool inputLocked;
        bool hitInAir;
        bool dizzy;
    };
    // Each row sets one condition that must stop input. In every row the fighter must stay idle at
    // x 0 with forward held. The latch, set beforehand, must be cleared only when the fighter was
    // hit in the air.
    const Case cases[] = {
        {"locked", true, false, false},
        {"hit in the air", false, true, false},
        {"dizzy", false, false, true},
    };
    for (const int player : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " player " + std::to_string(player));
            Fighter fighter = playerFighter(player);
            fighter.inputLocked = c.inputLocked;
            fighter.hitInAir = c.hitInAir;
            fighter.dizzy = c.dizzy;
            fighter.attackLatch = true;
            holdActions(player, {Forward});
            logicStep(fighter);
            EXPECT_EQ(fighter.state, StateIdle);
            EXPECT_EQ(fighter.position.x, 0.f) << "did not walk";
            EXPECT_EQ(fighter.attackLatch, c.inputLocked || c.dizzy)
                << "only a hit in the air still reads the latch";
        }
    }
}

TEST_F(FighterTest, FacingLeftTheForwardKeyWalksBack) {
    Fighter fighter = playerFighter(1);
    // With facing 0 and the forward key held, one step must move the fighter from 0 to -15.
    fighter.facing = 0;
    hold({p1ForwardKey});
    logicStep(fighter);
    EXPECT_EQ(fighter.position.x, -15.f);
}

TEST_F(FighterTest, TheSpecialWaitsForItsCooldown) {
    struct Case {
        int cooldown;
        int state;
    };
    // The special needs a negative cooldown: at 0 the same keys fall back to the forward punch.
    const Case cases[] = {{-1, StateSpecial}, {0, StateForwardPunch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        Fighter fighter = playerFighter(1);
        fighter.specialCooldown = c.cooldown;
        holdActions(1, {Forward, Back, Punch});
        fighter.readInputPlayer1();
        EXPECT_EQ(fighter.state, c.state);
    }
}
