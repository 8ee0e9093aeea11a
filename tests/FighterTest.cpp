/*
 * Checks Fighter's construction, copying, reset and return to idle through its public fields. The
 * fixture's makeFighter builds fighters from the fixture's state specs. The FighterTest tests also
 * drive the global facing words, which reset rewrites for a mirrored player 1 or 2. Several tests
 * watch std::rand's sequence to tell whether a constructor reseeded it. Others count advance calls
 * to see which animation frame a copy or a reset leaves behind.
 */
#include "FighterFixture.hpp"

#include <cstdlib>
#include <ctime>

using fixture::FighterTest;
using fixture::makeFighter;

TEST(Fighter, DefaultConstructorGivesTheDefaults) {
    const Fighter fighter;
    EXPECT_TRUE(fighter.inputLocked);
    EXPECT_TRUE(fighter.airAttackReady);
    EXPECT_EQ(fighter.facing, 1);
    EXPECT_EQ(fighter.difficulty, 1);
    // Compared exactly, so the default must be this float value to the bit.
    EXPECT_EQ(fighter.stepAccumulator, 0.05f);
    EXPECT_EQ(fighter.healthCopy, 100);
    EXPECT_EQ(fighter.state, StateIdle);
    EXPECT_EQ(fighter.airAttackDelay, 2);
    EXPECT_EQ(fighter.cpuCrouchPatience, 7);
    EXPECT_EQ(fighter.cpuEvadeSteps, 10);
    EXPECT_EQ(fighter.playerNumber, 0);
    EXPECT_FALSE(fighter.isMale);
    EXPECT_FALSE(fighter.hasSpecial);
    EXPECT_FALSE(fighter.mirrored);
    EXPECT_TRUE(fighter.animations.empty());
    EXPECT_TRUE(fighter.bodyBoxes.empty());
    EXPECT_TRUE(fighter.attackBoxes.empty());
    EXPECT_EQ(fighter.sprite.getSize(), sf::Vector2f());
    EXPECT_EQ(fighter.bodyBox.getSize(), sf::Vector2f());
}

TEST(Fighter, FullConstructorKeepsItsArguments) {
    // With these arguments the fighter is male and has no special; the sizes and the walk-forward
    // displacement of 15 below come from the fixture's specs.
    const Fighter fighter = makeFighter(false, true);
    EXPECT_TRUE(fighter.isMale);
    EXPECT_FALSE(fighter.hasSpecial);
    EXPECT_EQ(fighter.sprite.getSize(), sf::Vector2f(687.f, 657.f));
    EXPECT_EQ(fighter.shadow.getSize(), sf::Vector2f(687.f, 657.f));
    EXPECT_EQ(fighter.animations.size(), fixture::stateSpecs().size());
    EXPECT_EQ(fighter.animations.at(StateWalkForward).displacement, sf::Vector2f(15.f, 0.f));
}

TEST(Fighter, TheFullConstructorSeedsWithTheTime) {
    // The clock is read before and after the construction so that each second the constructor
    // could have seeded with is tried below.
    const std::time_t before = std::time(nullptr);
    // Seeding with 7 first means that, without a reseed, the draw below would follow seed 7 rather
    // than any time seed.
    std::srand(7);
    makeFighter();
    const int drawn = std::rand();
    const std::time_t after = std::time(nullptr);
    bool seededWithTheTime = false;
    // Every second from before to after is tried as a seed; if one gives the same first draw, the
    // constructor reseeded with that time.
    for (std::time_t t = before; t <= after; ++t) {
        std::srand(static_cast<unsigned>(t));
        seededWithTheTime = seededWithTheTime || std::rand() == drawn;
    }
    EXPECT_TRUE(seededWithTheTime);
}

TEST(Fighter, CopiesDoNotReseed) {
    const Fighter source = makeFighter();
    // expected is the first draw after seed 7; the copy, the assignment and the move all run
    // between the reseed and the check, so an srand call in any of them would change the next
    // draw.
    std::srand(7);
    const int expected = std::rand();
    std::srand(7);
    Fighter copy = source;
    Fighter assigned;
    assigned = copy;
    Fighter moved = std::move(copy);
    EXPECT_EQ(std::rand(), expected);
    EXPECT_EQ(moved.animations.size(), source.animations.size());
}

TEST_F(FighterTest, CopiesContinueTheirAnimations) {
    Fighter source = makeFighter();
    source.state = StateHitLight;
    // Seven advances move the light-hit animation past its first frame before the copy, so equal
    // frames and ticks afterwards show that the copy kept its place rather than restarting.
    for (int i = 0; i < 7; ++i) {
        source.advance();
    }
    Fighter copy = source;
    for (int i = 0; i < 5; ++i) {
        source.advance();
        copy.advance();
    }
    const Animation& a = source.animations[StateHitLight].animations[0];
    const Animation& b = copy.animations[StateHitLight].animations[0];
    EXPECT_GT(a.currentFrame, 1);
    EXPECT_EQ(a.currentFrame, b.currentFrame);
    EXPECT_EQ(a.tickCounter, b.tickCounter);
    EXPECT_EQ(a.sheetA, b.sheetA) << "the sheets are shared";
    EXPECT_EQ(source.sprite.getTextureRect(), copy.sprite.getTextureRect());
}

TEST_F(FighterTest, ResetExchangesTheFacingWordsOfAMirroredPlayer) {
    struct Case {
        int playerNumber;
        bool mirrored;
        bool p1Swapped;
        bool p2Swapped;
    };
    // Only a mirrored player 1 or 2 swaps that player's back and forward words; an unmirrored
    // player and player 0 swap none, and in every case reset clears mirrored and sets facing to 1.
    const Case cases[] = {
        {1, true, true, false},   {1, false, false, false}, {2, true, false, true},
        {2, false, false, false}, {0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerNumber) + (c.mirrored ? " mirrored" : ""));
        // The facing words are globals, so each case starts from resetGlobals to keep one case's
        // swap out of the next.
        resetGlobals();
        Fighter fighter = makeFighter();
        fighter.playerNumber = c.playerNumber;
        fighter.mirrored = c.mirrored;
        // Facing 0 makes reset's setting of 1 visible.
        fighter.facing = 0;
        fighter.reset();
        EXPECT_FALSE(fighter.mirrored);
        EXPECT_EQ(fighter.facing, 1);
        EXPECT_EQ(p1FacingBackKey, c.p1Swapped ? p1ForwardKey : p1BackKey);
        EXPECT_EQ(p1FacingForwardKey, c.p1Swapped ? p1BackKey : p1ForwardKey);
        EXPECT_EQ(p2FacingBackKey, c.p2Swapped ? p2ForwardKey : p2BackKey);
        EXPECT_EQ(p2FacingForwardKey, c.p2Swapped ? p2BackKey : p2ForwardKey);
    }
}

TEST_F(FighterTest, ResetStandsTheFighterUpAndKeepsTheRest) {
    Fighter fighter = makeFighter();
    fighter.state = StateCrouch;
    // One advance in the crouch state moves its animation on, so the frame of 1 expected after
    // reset shows reset rewinding an animation that is not the current state's.
    fighter.advance();
    fighter.state = StateKnockedDown;
    fighter.velocity = {3.f, 4.f};
    fighter.healthCopy = 0;
    fighter.cpuMode = 5;
    fighter.actionLocked = fighter.airborne = fighter.crouching = fighter.blocking = true;
    fighter.lyingDown = fighter.hitInAir = fighter.dizzy = fighter.attackLatch = true;
    fighter.turnRequested = fighter.turnPending = true;
    fighter.inputLocked = false;
    fighter.shakeRequest = true;
    fighter.attackCooldown = 12;
    fighter.specialCooldown = 9;
    fighter.airAttackReady = false;
    fighter.position = {33.f, 44.f};
    fighter.airAttackDelay = -4;
    fighter.stepAccumulator = 0.025f;
    fighter.cpuCrouchPatience = 3;
    fighter.cpuEvadeSteps = 12;
    fighter.cpuCounterLow = fighter.cpuReleaseSent = true;
    fighter.difficulty = DifficultyHard;
    fighter.playerNumber = 2;

    // Reset clears state, velocity, health, CPU mode and the fight flags, and relocks input, but
    // leaves position, cooldowns, CPU tuning, difficulty and player number as they were.
    fighter.reset();

    EXPECT_EQ(fighter.state, StateIdle);
    EXPECT_EQ(fighter.velocity, sf::Vector2f());
    EXPECT_EQ(fighter.healthCopy, 100);
    EXPECT_EQ(fighter.cpuMode, 0);
    EXPECT_TRUE(fighter.inputLocked);
    for (const bool flag : {fighter.actionLocked, fighter.airborne, fighter.crouching,
                            fighter.blocking, fighter.lyingDown, fighter.hitInAir, fighter.dizzy,
                            fighter.attackLatch, fighter.turnRequested, fighter.turnPending}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(fighter.animations[StateCrouch].animations[0].currentFrame, 1);
    EXPECT_TRUE(fighter.shakeRequest);
    EXPECT_EQ(fighter.attackCooldown, 12);
    EXPECT_EQ(fighter.specialCooldown, 9);
    EXPECT_FALSE(fighter.airAttackReady);
    EXPECT_EQ(fighter.position, sf::Vector2f(33.f, 44.f));
    EXPECT_EQ(fighter.airAttackDelay, -4);
    EXPECT_EQ(fighter.stepAccumulator, 0.025f);
    EXPECT_EQ(fighter.cpuCrouchPatience, 3);
    EXPECT_EQ(fighter.cpuEvadeSteps, 12);
    EXPECT_TRUE(fighter.cpuCounterLow);
    EXPECT_TRUE(fighter.cpuReleaseSent);
    EXPECT_EQ(fighter.difficulty, DifficultyHard);
    EXPECT_EQ(fighter.playerNumber, 2);
}

TEST_F(FighterTest, ReturnToIdleMidJumpKeepsTheFlight) {
    Fighter fighter = makeFighter();
    fighter.state = StateJumpUp;
    fighter.velocity = {0.f, 1000.f};
    fighter.airborne = true;
    // The 875 expected below is 1000 less 125 over the advance and the return: neither step zeroes
    // the velocity or clears airborne, so the jump goes on under the idle state.
    fighter.advance();
    fighter.returnToIdle();
    EXPECT_EQ(fighter.state, StateIdle);
    EXPECT_FALSE(fighter.actionLocked);
    EXPECT_TRUE(fighter.airborne);
    EXPECT_EQ(fighter.velocity, sf::Vector2f(0.f, 875.f));
    EXPECT_EQ(fighter.animations[StateJumpUp].animations[0].currentFrame, 1);
}
