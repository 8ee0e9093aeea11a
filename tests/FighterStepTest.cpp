/*
 * Runs a fixture Fighter through single logic steps (advance, checkBounds) and whole frames
 * (updatePlayer). The tests check movement, gravity, landing, freeze releases, cycle-end
 * transitions, turning, and the shared position, shift, scroll and facing-key globals. Each step
 * moves by a twentieth of the velocity and then takes 125 off its vertical part, with positive
 * vertical velocity moving up, so a jump at 1000 rises 225 and is back after 17 steps.
 * updatePlayer takes a logic step only on every third frame but writes the facing words even on
 * frames without one. Cases that depend on the globals call resetGlobals first.
 */
#include "FighterFixture.hpp"

#include <string>

using fixture::FighterTest;
using fixture::makeFighter;

namespace {

// Freeze position of the state's first strip: 0 until a freeze is released, rising by one with
// each release, and reset to 0 by a rewind.
int freezeIndex(Fighter& fighter, int state) {
    return fighter.animations[state].animations[0].freezeIndex;
}

} // namespace

// attackCooldown changes only on a logic step, so the frames where it changes mark the steps: 1,
// 4, 7 and 10 out of 12.
TEST_F(FighterTest, StepsOnEveryThirdFrame) {
    Fighter fighter = makeFighter();
    std::vector<int> stepFrames;
    for (int frame = 1; frame <= 12; ++frame) {
        const int before = fighter.attackCooldown;
        fighter.updatePlayer(false);
        if (fighter.attackCooldown != before) {
            stepFrames.push_back(frame);
        }
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{1, 4, 7, 10}));
}

// Facing 0 swaps the back and forward words of the fighter's own player, facing 1 keeps the
// defaults, and player number 0 changes neither player's words; an accumulator of 0 shows that the
// write happens without a step.
TEST_F(FighterTest, PlayerStepWritesTheFacingWordsEveryFrame) {
    struct Case {
        int playerNumber;
        int facing;
        int p1Back;
        int p1Forward;
        int p2Back;
        int p2Forward;
    };
    const Case cases[] = {
        {1, 0, p1ForwardKey, p1BackKey, p2BackKey, p2ForwardKey},
        {1, 1, p1BackKey, p1ForwardKey, p2BackKey, p2ForwardKey},
        {2, 0, p1BackKey, p1ForwardKey, p2ForwardKey, p2BackKey},
        {0, 0, p1BackKey, p1ForwardKey, p2BackKey, p2ForwardKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerNumber) + " facing " + std::to_string(c.facing));
        resetGlobals();
        Fighter fighter = makeFighter();
        fighter.playerNumber = c.playerNumber;
        fighter.facing = c.facing;
        fighter.stepAccumulator = 0.f; // a frame without a logic step
        fighter.updatePlayer(c.playerNumber == 2);
        EXPECT_EQ(p1FacingBackKey, c.p1Back);
        EXPECT_EQ(p1FacingForwardKey, c.p1Forward);
        EXPECT_EQ(p2FacingBackKey, c.p2Back);
        EXPECT_EQ(p2FacingForwardKey, c.p2Forward);
    }
}

// A pending shift of 15 from x = 100 gives 115 and is then cleared, only the fighter's own
// position global receives the result, and sprite and shadow follow the position.
TEST_F(FighterTest, PlayerStepAppliesThePendingShiftAndPublishes) {
    for (const int player : {1, 2}) {
        SCOPED_TRACE(player);
        resetGlobals();
        Fighter fighter = makeFighter();
        fighter.playerNumber = player;
        fighter.position = {100.f, 200.f};
        (player == 1 ? p1PendingShift : p2PendingShift) = {15.f, 0.f};
        fighter.updatePlayer(player == 2);
        EXPECT_EQ(fighter.position.x, 115.f);
        EXPECT_EQ((player == 1 ? p1PendingShift : p2PendingShift), sf::Vector2f());
        EXPECT_EQ((player == 1 ? p1Position : p2Position), fighter.position);
        EXPECT_EQ((player == 1 ? p2Position : p1Position), sf::Vector2f());
        EXPECT_EQ(fighter.sprite.getPosition(), fighter.position);
        EXPECT_EQ(fighter.shadow.getPosition(), sf::Vector2f(115.f, 200.f));
    }
}

// While the fighter lies down, sprite and shadow are drawn at floorY 200 whatever its position,
// which is still rising at velocity 1000, and the animation stays on frame 1.
TEST_F(FighterTest, ALyingFighterIsDrawnOnTheFloorLine) {
    Fighter fighter = makeFighter();
    fighter.state = StateKnockedDown;
    fighter.lyingDown = true;
    fighter.position = {40.f, 120.f};
    fighter.velocity = {0.f, 1000.f};
    fighter.updatePlayer(false);
    EXPECT_LT(fighter.position.y, 120.f) << "still rising";
    EXPECT_EQ(fighter.sprite.getPosition(), sf::Vector2f(40.f, 200.f));
    EXPECT_EQ(fighter.shadow.getPosition(), sf::Vector2f(40.f, 200.f));
    EXPECT_EQ(fighter.animations[StateKnockedDown].animations[0].currentFrame, 1)
        << "the animation stands still";
}

// Step k moves by (1000 - 125(k - 1)) / 20, so steps 1 to 8 rise 225 to -25, and step 9 moves by 0
// and releases the first freeze at the top. After 17 steps the fall is back at exactly 200, which
// is not below the floor line. So the 18th step, 56.25 further down, is the one that lands, clamps
// to 200 and releases the second freeze, and the strip ends on the step after.
TEST_F(FighterTest, VerticalJumpFlight) {
    Fighter fighter = makeFighter();
    fighter.position = {50.f, 200.f};
    fighter.state = StateJumpUp;
    fighter.velocity = {0.f, 1000.f};
    fighter.airborne = true;
    float highest = 200.f;
    for (int step = 1; step <= 17; ++step) {
        SCOPED_TRACE(step);
        fighter.advance();
        EXPECT_TRUE(fighter.airborne);
        EXPECT_EQ(freezeIndex(fighter, StateJumpUp), step < 9 ? 0 : 1) << "one release at the top";
        highest = std::min(highest, fighter.position.y);
    }
    EXPECT_FLOAT_EQ(highest, -25.f);
    fighter.advance();
    EXPECT_FALSE(fighter.airborne);
    EXPECT_EQ(fighter.position, sf::Vector2f(50.f, 200.f));
    EXPECT_EQ(fighter.state, StateJumpUp);
    fighter.advance();
    EXPECT_EQ(fighter.state, StateIdle) << "the landing released the last freeze";
}

// Even without airborne set, the step follows the flight: eight steps climb 225, and the ninth
// leaves y at -25 with the velocity at -125.
TEST_F(FighterTest, TheTopOfAJumpIsReachedAtTheNinthStep) {
    Fighter fighter = makeFighter();
    fighter.state = StateJumpUp;
    fighter.velocity = {0.f, 1000.f};
    for (int step = 1; step <= 9; ++step) {
        fighter.advance();
    }
    EXPECT_FLOAT_EQ(fighter.position.y, -25.f);
    EXPECT_EQ(fighter.velocity.y, -125.f);
}

// The horizontal part moves 500 / 20 = 25 per step, towards positive x unless mirrored, so 17
// airborne steps cover 425; the limits are widened so that no scroll interferes.
TEST_F(FighterTest, DiagonalJumpCovers425Units) {
    fighterLimitLeft = cameraLimitLeft = -1000;
    fighterLimitRight = cameraLimitRight = 1000;
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        Fighter fighter = makeFighter();
        fighter.state = StateJumpDiagonal;
        fighter.mirrored = mirrored;
        fighter.velocity = {-500.f, 1000.f};
        fighter.airborne = true;
        const float direction = mirrored ? -1.f : 1.f;
        for (int step = 1; step <= 17; ++step) {
            fighter.advance();
            ASSERT_FLOAT_EQ(fighter.position.x, direction * 25.f * step);
        }
        fighter.advance();
        EXPECT_FALSE(fighter.airborne);
        EXPECT_FLOAT_EQ(fighter.position.x, direction * 425.f)
            << "the landing step moves only down";
    }
}

// A mirrored forward walk moves 15 towards negative x, and a move that would reach or pass a
// fighter limit (-180 or 580) leaves x in place and scrolls the world by 15 instead. The camera
// offset moves against the scroll, and the other fighter gets the scroll as its pending shift.
// There is no scroll when the camera offset is at its limit, or when the shift would take the
// other fighter to the far limit: 565 + 15 reaches 580, but 564 + 15 does not. From -990 the whole
// 15 still applies, and -164 walks to -179 while -165 would reach -180.
TEST_F(FighterTest, WalkingIntoALimit) {
    struct Case {
        const char* name;
        int player;
        bool mirrored;
        float x;
        float cameraOffset;
        float otherX;
        float expectedX;
        float scroll; // 0 when the world does not scroll
    };
    const Case cases[] = {
        {"free walk", 1, true, 0.f, 0.f, 300.f, -15.f, 0.f},
        {"scrolls left", 1, true, -170.f, 0.f, 300.f, -170.f, 15.f},
        {"camera at its limit", 1, true, -170.f, -1000.f, 300.f, -170.f, 0.f},
        {"last scroll step applied whole", 1, true, -170.f, -990.f, 300.f, -170.f, 15.f},
        {"other fighter pinned right", 1, true, -170.f, 0.f, 565.f, -170.f, 0.f},
        {"other fighter just short", 1, true, -170.f, 0.f, 564.f, -170.f, 15.f},
        {"scrolls right", 1, false, 570.f, 0.f, 100.f, 570.f, -15.f},
        {"right camera limit", 1, false, 570.f, 1000.f, 100.f, 570.f, 0.f},
        {"other fighter pinned left", 1, false, 570.f, 0.f, -166.f, 570.f, 0.f},
        {"player two scrolls", 2, true, -170.f, 0.f, 300.f, -170.f, 15.f},
        {"reaches the left limit", 1, true, -165.f, 0.f, 300.f, -165.f, 15.f},
        {"short of the left limit", 1, true, -164.f, 0.f, 300.f, -179.f, 0.f},
        {"reaches the right limit", 1, false, 565.f, 0.f, 100.f, 565.f, -15.f},
        {"short of the right limit", 1, false, 564.f, 0.f, 100.f, 579.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        cameraOffset = c.cameraOffset;
        (c.player == 1 ? p2Position : p1Position).x = c.otherX;
        Fighter fighter = makeFighter();
        fighter.playerNumber = c.player;
        fighter.mirrored = c.mirrored;
        fighter.position.x = c.x;
        fighter.state = StateWalkForward;
        fighter.advance();
        const sf::Vector2f& otherShift = c.player == 1 ? p2PendingShift : p1PendingShift;
        const sf::Vector2f& ownShift = c.player == 1 ? p1PendingShift : p2PendingShift;
        EXPECT_EQ(fighter.position.x, c.expectedX);
        EXPECT_EQ(scrollDeltaX, c.scroll);
        EXPECT_EQ(cameraOffset, c.cameraOffset - c.scroll);
        EXPECT_EQ(otherShift.x, c.scroll);
        EXPECT_EQ(ownShift.x, 0.f);
    }
}

// checkBounds never moves the fighter here. Both positive moves from -175 scroll, so 7.5 and 15
// add up to exactly 22.5 in the scroll delta and the other fighter's shift, and to -22.5 in the
// camera offset. The call with -15 returns false and changes nothing.
TEST_F(FighterTest, ScrollStepsAddUpExactly) {
    Fighter fighter = makeFighter();
    fighter.position.x = -175.f;
    EXPECT_TRUE(fighter.checkBounds(7.5f));
    EXPECT_TRUE(fighter.checkBounds(15.f));
    EXPECT_FALSE(fighter.checkBounds(-15.f));
    EXPECT_EQ(cameraOffset, -22.5f);
    EXPECT_EQ(scrollDeltaX, 22.5f);
    EXPECT_EQ(p2PendingShift.x, 22.5f);
    EXPECT_EQ(fighter.position.x, -175.f);
}

// A step from 200 at -125 goes 6.25 below the floor and lands. Landing snaps the fighter to (0,
// 200), zeroes the horizontal velocity and readies an air attack with delay 2, and the two falling
// states also ask for a shake. Blocks keep freeze position 0, while the other states end at 2.
TEST_F(FighterTest, LandingReleasesFreezesOutsideTheBlocks) {
    struct Case {
        int state;
        int releases;
        bool shake;
    };
    const Case cases[] = {
        {StateJumpUp, 2, false},      {StateHitLight, 2, false}, {StateKnockedDown, 2, true},
        {StateDefeatedFall, 2, true}, {StateBlock, 0, false},    {StateCrouchBlock, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Fighter fighter = makeFighter();
        fighter.state = c.state;
        fighter.airborne = true;
        fighter.airAttackReady = false;
        fighter.airAttackDelay = -3;
        fighter.velocity = {-500.f, -125.f}; // a step below the floor line
        fighter.advance();
        EXPECT_EQ(fighter.position, sf::Vector2f(0.f, 200.f));
        EXPECT_EQ(fighter.velocity, sf::Vector2f(0.f, -125.f));
        EXPECT_FALSE(fighter.airborne);
        EXPECT_TRUE(fighter.airAttackReady);
        EXPECT_EQ(fighter.airAttackDelay, 2);
        EXPECT_EQ(fighter.shakeRequest, c.shake);
        EXPECT_EQ(freezeIndex(fighter, c.state), c.releases);
    }
}

// Each strip is played to its last frame with the state held, and one more step then applies the
// cycle-end rule. Knockdowns and sweeps with life left get up and otherwise stay lying, a defeated
// fall always stays lying, and get-up and plain attacks go idle. hitInAir is cleared in every
// case, and every result except idle keeps the fighter action-locked.
TEST_F(FighterTest, CycleEndRules) {
    struct Case {
        const char* name;
        int state;
        int health;
        bool hitInAir;
        int expectedState;
        bool lyingDown;
    };
    const Case cases[] = {
        {"knocked out", StateKnockedDown, 0, false, StateKnockedDown, true},
        {"knocked down", StateKnockedDown, 40, false, StateGetUp, false},
        {"swept out", StateSwept, 0, false, StateSwept, true},
        {"swept", StateSwept, 40, false, StateGetUp, false},
        {"defeated", StateDefeatedFall, 40, false, StateDefeatedFall, true},
        {"gets up", StateGetUp, 40, true, StateIdle, false},
        {"punch ends", StatePunch, 40, false, StateIdle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter fighter = makeFighter();
        fighter.state = c.state;
        // healthCopy is the life the cycle-end rule reads, so no fight manager is needed.
        fighter.healthCopy = c.health;
        fighter.hitInAir = c.hitInAir;
        while (fighter.animations[c.state].animations[0].currentFrame <
               fighter.animations[c.state].animations[0].frameCount) {
            fighter.advance();
            ASSERT_EQ(fighter.state, c.state);
        }
        fighter.advance();
        EXPECT_EQ(fighter.state, c.expectedState);
        EXPECT_EQ(fighter.lyingDown, c.lyingDown);
        EXPECT_FALSE(fighter.hitInAir);
        EXPECT_EQ(fighter.actionLocked, c.expectedState != StateIdle);
    }
}

// A dizzy fighter's 2-frame strip wraps instead of ending, so after 5 steps it is on frame 2 and
// still dizzy.
TEST_F(FighterTest, ADizzyFighterStaysInItsStateAndFalls) {
    Fighter fighter = makeFighter();
    fighter.dizzy = true;
    fighter.state = StateDizzy;
    for (int step = 0; step < 5; ++step) {
        fighter.advance();
    }
    EXPECT_EQ(fighter.state, StateDizzy);
    EXPECT_EQ(fighter.animations[StateDizzy].animations[0].currentFrame, 2);

    // A wrap alone keeps the freeze position; only a rewind clears it. Rising,
    // so that no landing or top of a flight releases a freeze in this step.
    Animation& strip = fighter.animations[StateDizzy].animations[0];
    strip.freezeIndex = 3;
    fighter.velocity = {0.f, 1000.f};
    fighter.advance();
    EXPECT_EQ(strip.freezeIndex, 0) << "rewound at the cycle end";

    // Even a walk state does nothing while dizzy: the state stays, and instead of walking the
    // fighter falls from 150 under gravity to the floor line.
    fighter.state = StateWalkForward;
    fighter.position.y = 150.f;
    fighter.velocity = {0.f, 0.f};
    for (int step = 0; step < 6; ++step) {
        fighter.advance();
    }
    EXPECT_EQ(fighter.state, StateWalkForward) << "no transition while dizzy";
    EXPECT_EQ(fighter.position, sf::Vector2f(0.f, 200.f)) << "ballistic, not walking";
}

// Whatever its height and velocity, a victory step puts the fighter on the floor line and stops
// it.
TEST_F(FighterTest, VictoryPinsTheFighterToTheFloor) {
    Fighter fighter = makeFighter();
    fighter.state = StateVictory;
    fighter.position.y = 80.f;
    fighter.velocity = {300.f, 500.f};
    fighter.advance();
    EXPECT_EQ(fighter.position, sf::Vector2f(0.f, 200.f));
    EXPECT_EQ(fighter.velocity, sf::Vector2f());
}

// The set's displacement applies only when its x is non-zero, and then both parts apply, so (-15,
// 5) moves the fighter from (0, 200) to (-15, 205).
TEST_F(FighterTest, DisplacementWithoutXDoesNotMove) {
    Fighter fighter = makeFighter();
    fighter.animations[StateWalkBack].displacement = {0.f, 5.f};
    fighter.state = StateWalkBack;
    fighter.advance();
    EXPECT_EQ(fighter.position, sf::Vector2f(0.f, 200.f));
    fighter.animations[StateWalkBack].displacement = {-15.f, 5.f};
    fighter.state = StateWalkBack;
    fighter.advance();
    EXPECT_EQ(fighter.position, sf::Vector2f(-15.f, 205.f));
}

// An idle fighter asked to turn enters StateTurn with the turn pending and the request cleared.
// Two steps later the 2-frame turn strip has ended, and the fighter is idle and mirrored with
// player 1's back and forward words swapped.
TEST_F(FighterTest, AnIdleFighterTurnsThroughTheTurnAnimation) {
    Fighter fighter = makeFighter();
    fighter.turnRequested = true;
    fighter.advance();
    EXPECT_EQ(fighter.state, StateTurn);
    EXPECT_FALSE(fighter.mirrored);
    EXPECT_TRUE(fighter.turnPending);
    EXPECT_FALSE(fighter.turnRequested);

    fighter.advance();
    fighter.turnRequested = true; // absorbed by the turn in progress
    fighter.advance();
    EXPECT_EQ(fighter.state, StateIdle);
    EXPECT_TRUE(fighter.mirrored);
    EXPECT_FALSE(fighter.turnPending);
    EXPECT_FALSE(fighter.turnRequested);
    EXPECT_EQ(p1FacingBackKey, p1ForwardKey);
    EXPECT_EQ(p1FacingForwardKey, p1BackKey);
}

TEST_F(FighterTest, AnotherStateTurnsAtOnceWhenItEnds) {
    // Any number but 1 turns player 2's words.
    for (const int player : {0, 1, 2}) {
        SCOPED_TRACE(player);
        resetGlobals();
        Fighter fighter = makeFighter();
        fighter.playerNumber = player;
        fighter.state = StateWalkForward;
        fighter.turnRequested = true;
        // A walk state turns at the end of its cycle without passing through StateTurn.
        fighter.advance();
        EXPECT_EQ(fighter.state, StateIdle);
        EXPECT_TRUE(fighter.mirrored);
        EXPECT_FALSE(fighter.turnPending);
        EXPECT_EQ(p1FacingBackKey, player == 1 ? p1ForwardKey : p1BackKey);
        EXPECT_EQ(p2FacingBackKey, player != 1 ? p2ForwardKey : p2BackKey);
    }
}

// StatePulled has no row in the fixture table, so its set is empty and a step leaves the state as
// it is.
TEST_F(FighterTest, AStateWithoutDataPlaysNothing) {
    Fighter fighter = makeFighter();
    fighter.state = StatePulled;
    fighter.advance();
    EXPECT_EQ(fighter.state, StatePulled);
    EXPECT_EQ(fighter.animations[StatePulled].count, 0);
}

// Every state gets a 2-frame play-through strip and starts at y 100 with velocity 1000 and freeze
// position 1. On the first step, falling states move 1000 / 20 = 50 up to y 50, while the rest use
// the zero default displacement and stay at 100. The second step ends the strip: OwnRule states
// are left to the cycle-end and dizzy tests, and the others go idle and unlocked. Rewound states
// also reset the freeze position to 0, while Kept states leave it at 1.
TEST_F(FighterTest, EachStateFallsAndRewindsAsItShould) {
    enum End { Rewound, Kept, OwnRule };
    struct Case {
        int state;
        bool falls; // velocity and gravity instead of the set's displacement
        End end;
    };
    const int UnnamedFlight = 33;
    const int UnnamedAttack = 37;
    const Case cases[] = {
        {StateIdle, false, Kept},
        {StateJumpUp, true, Rewound},
        {StateJumpDiagonal, true, Rewound},
        {StateCrouch, false, Rewound},
        {StateWalkForward, false, Kept},
        {StateWalkBack, false, Kept},
        {StatePunch, false, Kept},
        {StateMultiPunch, false, Kept},
        {StateBackPunch, false, Kept},
        {StateForwardPunch, false, Kept},
        {StateForwardMultiPunch, false, Kept},
        {StateCrouchPunch, false, Kept},
        {StateAirPunch, true, Rewound},
        {StateKick, false, Kept},
        {StateForwardKick, false, Kept},
        {StateLowKick, false, Kept},
        {StateCrouchKick, false, Kept},
        {StateAirKick, true, Rewound},
        {StateHitLight, true, Rewound},
        {StateHitMedium, true, Rewound},
        {StateHitHeavy, true, Rewound},
        {StateHitCrouching, true, Rewound},
        {StateKnockedDown, true, OwnRule},
        {StateSwept, true, OwnRule},
        {StateDefeatedFall, true, OwnRule},
        {StateGetUp, false, Kept},
        {StateHitLow, true, Rewound},
        {StatePullAttack, false, Kept},
        {StatePulled, false, Kept},
        {UnnamedFlight, true, Rewound},
        {StateSpecial, false, Kept},
        {StateDizzy, false, OwnRule},
        {UnnamedAttack, false, Kept},
        {StateBlock, true, Rewound},
        {StateCrouchBlock, true, Rewound},
        {StateTurn, false, Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Fighter fighter = makeFighter();
        fighter.state = c.state;
        fighter.animations[c.state] = AnimationSet(fixture::makeStrip({2, true, 0, {}}));
        Animation& strip = fighter.animations[c.state].animations[0];
        strip.freezeIndex = 1; // a release past the end of its list
        fighter.position = {0.f, 100.f};
        fighter.velocity = {0.f, 1000.f};
        fighter.advance();
        EXPECT_EQ(fighter.position.y, c.falls ? 50.f : 100.f);
        if (c.end == OwnRule) {
            continue;
        }
        fighter.advance();
        EXPECT_EQ(fighter.state, StateIdle);
        EXPECT_FALSE(fighter.actionLocked);
        EXPECT_EQ(strip.freezeIndex, c.end == Rewound ? 0 : 1);
    }
}

// A fighter lands only when y is strictly below the floor line: 200.5 lands, while exactly 200 and
// 150 do not. Landing clamps y to 200, zeroes the vertical velocity, clears airborne and releases
// one freeze, and checkBounds(0) adds no horizontal move.
TEST_F(FighterTest, OnlyAFighterBelowTheFloorLineLands) {
    struct Case {
        float y;
        bool lands;
    };
    const Case cases[] = {{200.f, false}, {200.5f, true}, {150.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Fighter fighter = makeFighter();
        fighter.state = StateJumpUp;
        fighter.position = {0.f, c.y};
        fighter.velocity = {0.f, -250.f};
        fighter.airborne = true;
        EXPECT_EQ(fighter.checkBounds(0.f), c.lands);
        EXPECT_EQ(fighter.airborne, !c.lands);
        EXPECT_EQ(fighter.position.y, c.lands ? 200.f : c.y);
        EXPECT_EQ(fighter.velocity.y, c.lands ? 0.f : -250.f);
        EXPECT_EQ(freezeIndex(fighter, StateJumpUp), c.lands ? 1 : 0);
    }
}

// Only frame 1 of 3 takes a logic step, and that step prints the new height, 200 - 875 / 20 =
// 156.25.
TEST_F(FighterTest, APlayerStepLogsItsHeight) {
    Fighter fighter = makeFighter();
    fighter.state = StateJumpUp;
    fighter.velocity = {0.f, 875.f};
    fighter.airborne = true;
    testing::internal::CaptureStdout();
    for (int frame = 1; frame <= 3; ++frame) {
        fighter.updatePlayer(false);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "POS Y: 156.25\n")
        << "one line per logic step, none on the frames between";
}

// From the same start, an airborne step leaves the delay at 1 and a grounded step leaves it at 2,
// the value a landing also sets.
TEST_F(FighterTest, TheAirAttackDelayCountsOnlyInTheAir) {
    for (const bool airborne : {false, true}) {
        SCOPED_TRACE(airborne);
        Fighter fighter = makeFighter();
        fighter.state = StateJumpUp;
        fighter.airborne = airborne;
        fighter.position.y = 0.f;
        fighter.velocity = {0.f, 1000.f};
        fighter.advance();
        EXPECT_EQ(fighter.airAttackDelay, airborne ? 1 : 2);
    }
}
