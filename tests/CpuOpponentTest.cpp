/*
 * Drives the computer opponent through chooseCpuMode, which sets a plan in cpuMode, and actCpu,
 * which turns that plan into a state, sounds, velocity and posture flags. updateCpu is the
 * per-frame entry used by the step and long-fight tests. The code under test draws from std::rand,
 * so each test reseeds it through randsAfter and computes the same rolls itself. It then checks
 * the branch those rolls must take. Held keys, cameraOffset, the global difficulty and player
 * two's shared position and pending shift are globals that tests set before each call.
 */
#include "FighterFixture.hpp"

#include "fighters/CpuOpponent.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

using fixture::FighterTest;
using fixture::makeFighter;
using fixture::SoundSlot;
using fixture::soundsPlayedBy;

namespace {

// The next `count` values of rand after seeding; the generator is seeded again
// so that the computer draws the same values.
std::vector<int> randsAfter(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(std::rand());
    }
    std::srand(seed);
    return values;
}

// The first seed whose next two rolls of 0 to 99 are wanted; 0 when none is found.
unsigned seedWithRolls(bool (*wanted)(int first, int second)) {
    // Tries seeds in order. Each try reseeds the generator, so rand's state on return belongs to
    // the last seed tried.
    for (unsigned seed = 1; seed < 100000; ++seed) {
        const std::vector<int> values = randsAfter(seed, 2);
        // Rolls are reduced with % 100, the same way the tests compare them with percentages.
        if (wanted(values[0] % 100, values[1] % 100)) {
            return seed;
        }
    }
    return 0;
}

// Built once: the full constructor seeds rand with the time, copies do not.
const Fighter& prototype() {
    static const Fighter fighter = makeFighter();
    return fighter;
}

// The computer is player two. Tests place the human relative to its x, which defaults to 0.
Fighter cpuFighter(int level, float x = 0.f) {
    Fighter fighter = prototype();
    fighter.playerNumber = 2;
    fighter.difficulty = level;
    fighter.position.x = x;
    return fighter;
}

// The human is player one; the decision code reads its distance from the computer and its state.
Fighter humanAt(float x, int state = StateIdle) {
    Fighter fighter = prototype();
    fighter.playerNumber = 1;
    fighter.position.x = x;
    fighter.state = state;
    return fighter;
}

// Sounds the jump tests expect: the male jump voice, and Whoosh, slot 10 of the hits bank, which
// goes with every jump here.
const SoundSlot MaleJumpVoice{BankMale, MaleJump};
const SoundSlot Whoosh{BankHits, 10};

// An attack is expected to play exactly one hits-bank slot; the tests use 5 and 6.
std::vector<SoundSlot> hit(int slot) {
    return {{BankHits, slot}};
}

} // namespace

// The chance out of a 0 to 99 roll that the computer plans well; the rules test compares roll %
// 100 < chance.
TEST(CpuSkillChance, ByDifficulty) {
    EXPECT_EQ(cpuSkillChance[DifficultyEasy], 45);
    EXPECT_EQ(cpuSkillChance[DifficultyNormal], 80);
    EXPECT_EQ(cpuSkillChance[DifficultyHard], 95);
}

TEST_F(FighterTest, ChooseCpuModeRules) {
    struct Case {
        const char* name;
        int level;
        float distance;
        std::vector<int> held;
        int opponentState;
        int startMode;
        int skilledMode; // the plan when the roll passes the skill chance
        // The plan when the roll fails the skill chance.
        int unskilledMode;
    };
    const int N = DifficultyNormal;
    const int E = DifficultyEasy;
    const int H = DifficultyHard;
    // The computer stands at 200 with the human that far to its left. Under 170 a skilled computer
    // attacks and an unskilled one retreats. At exactly 170 the plan is kept. From 171 to 349
    // idle, defend and duck turn to retreat while approach stays. From 350 to 400 the plan is
    // kept, and above 400 the computer approaches. Held keys within 189 give defend or idle, but
    // not on easy or with player two's key. A special gives evade when skilled. A crouch under 170
    // gives duck except on easy.
    const Case cases[] = {
        {"close", N, 169, {}, StateIdle, CpuModeIdle, CpuModeAttack, CpuModeRetreat},
        {"170 keeps approach",
         N,
         170,
         {},
         StateIdle,
         CpuModeApproach,
         CpuModeApproach,
         CpuModeApproach},
        {"170 keeps idle", N, 170, {}, StateIdle, CpuModeIdle, CpuModeIdle, CpuModeIdle},
        {"171 idle retreats", N, 171, {}, StateIdle, CpuModeIdle, CpuModeRetreat, CpuModeRetreat},
        {"171 defend retreats",
         N,
         171,
         {},
         StateIdle,
         CpuModeDefend,
         CpuModeRetreat,
         CpuModeRetreat},
        {"171 duck retreats", N, 171, {}, StateIdle, CpuModeDuck, CpuModeRetreat, CpuModeRetreat},
        {"171 approach stays",
         N,
         171,
         {},
         StateIdle,
         CpuModeApproach,
         CpuModeApproach,
         CpuModeApproach},
        {"349 idle retreats", N, 349, {}, StateIdle, CpuModeIdle, CpuModeRetreat, CpuModeRetreat},
        {"350 keeps", N, 350, {}, StateIdle, CpuModeIdle, CpuModeIdle, CpuModeIdle},
        {"400 keeps", N, 400, {}, StateIdle, CpuModeDefend, CpuModeDefend, CpuModeDefend},
        {"401 approaches", N, 401, {}, StateIdle, CpuModeRetreat, CpuModeApproach, CpuModeApproach},
        {"held key close",
         N,
         189,
         {p1PunchKey},
         StateWalkBack,
         CpuModeApproach,
         CpuModeDefend,
         CpuModeIdle},
        {"held V on hard",
         H,
         100,
         {sf::Keyboard::V},
         StateIdle,
         CpuModeIdle,
         CpuModeDefend,
         CpuModeIdle},
        {"held key at 190",
         N,
         190,
         {p1KickKey},
         StateIdle,
         CpuModeIdle,
         CpuModeRetreat,
         CpuModeRetreat},
        {"easy ignores held keys",
         E,
         100,
         {p1PunchKey},
         StateIdle,
         CpuModeIdle,
         CpuModeAttack,
         CpuModeRetreat},
        {"player two's keys do not count",
         N,
         100,
         {p2PunchKey},
         StateIdle,
         CpuModeIdle,
         CpuModeAttack,
         CpuModeRetreat},
        {"special", N, 300, {}, StateSpecial, CpuModeApproach, CpuModeEvade, CpuModeApproach},
        {"special on easy", E, 300, {}, StateSpecial, CpuModeIdle, CpuModeEvade, CpuModeIdle},
        {"held key beats special",
         N,
         100,
         {p1PunchKey},
         StateSpecial,
         CpuModeIdle,
         CpuModeDefend,
         CpuModeIdle},
        {"crouching opponent", N, 169, {}, StateCrouch, CpuModeIdle, CpuModeDuck, CpuModeDuck},
        {"crouching at 170", N, 170, {}, StateCrouch, CpuModeIdle, CpuModeIdle, CpuModeIdle},
        {"easy ignores crouching",
         E,
         169,
         {},
         StateCrouch,
         CpuModeIdle,
         CpuModeAttack,
         CpuModeRetreat},
    };
    for (const Case& c : cases) {
        // Thirty seeds per case make both branches of the skill roll likely. The expected branch
        // comes from the same first roll the code draws.
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            // Clears the previous case's held keys before adding this case's.
            hold(std::initializer_list<int>{});
            fixture::heldKeys().insert(c.held.begin(), c.held.end());
            Fighter cpu = cpuFighter(c.level, 200.f);
            cpu.cpuMode = c.startMode;
            // randsAfter reseeds, so this is the first value chooseCpuMode draws.
            const bool skilled = randsAfter(seed, 1)[0] % 100 < cpuSkillChance[c.level];
            cpu.chooseCpuMode(humanAt(200.f - c.distance, c.opponentState));
            EXPECT_EQ(cpu.cpuMode, skilled ? c.skilledMode : c.unskilledMode);
        }
    }
}

TEST_F(FighterTest, CpuCountdowns) {
    Fighter cpu = cpuFighter(DifficultyNormal);
    const Fighter far = humanAt(500.f);

    cpu.cpuMode = CpuModeFollowUp;
    // A follow-up becomes an attack without drawing: the next rand must still be the first value
    // after seeding 5.
    const int next = randsAfter(5, 1)[0];
    cpu.chooseCpuMode(far);
    EXPECT_EQ(cpu.cpuMode, CpuModeAttack);
    EXPECT_EQ(std::rand(), next) << "the follow-up draws no roll";

    cpu.cpuMode = CpuModeEvade;
    // With 21 steps left the plan stays evade for 20 decisions and turns to approach on the 21st.
    cpu.cpuEvadeSteps = 21;
    for (int decision = 1; decision <= 20; ++decision) {
        cpu.chooseCpuMode(far);
        ASSERT_EQ(cpu.cpuMode, CpuModeEvade) << decision;
    }
    cpu.chooseCpuMode(far);
    EXPECT_EQ(cpu.cpuMode, CpuModeApproach);

    // Against a crouch 100 away the computer ducks while cpuCrouchPatience counts 6 down to 1. On
    // the seventh decision it attacks instead and patience is back at 7.
    const Fighter crouching = humanAt(100.f, StateCrouch);
    cpu.cpuMode = CpuModeIdle;
    for (int decision = 1; decision <= 6; ++decision) {
        cpu.chooseCpuMode(crouching);
        ASSERT_EQ(cpu.cpuMode, CpuModeDuck) << decision;
        ASSERT_EQ(cpu.cpuCrouchPatience, 7 - decision);
    }
    cpu.chooseCpuMode(crouching);
    EXPECT_EQ(cpu.cpuMode, CpuModeAttack);
    EXPECT_EQ(cpu.cpuCrouchPatience, 7);

    struct PatienceCase {
        const char* name;
        std::vector<int> held;
        int opponentState;
        int patienceAfter;
    };
    // With patience at 3 and no crouch, a decision made by distance or by a held key refills
    // patience to 7, while a special leaves it at 3.
    const PatienceCase patienceCases[] = {
        {"distance rules", {}, StateIdle, 7},
        {"a held attack key", {p1PunchKey}, StateIdle, 7},
        {"a special", {}, StateSpecial, 3},
    };
    for (const PatienceCase& c : patienceCases) {
        SCOPED_TRACE(c.name);
        hold(std::initializer_list<int>{});
        fixture::heldKeys().insert(c.held.begin(), c.held.end());
        cpu.cpuMode = CpuModeIdle;
        cpu.cpuCrouchPatience = 3;
        cpu.chooseCpuMode(humanAt(100.f, c.opponentState));
        EXPECT_EQ(cpu.cpuCrouchPatience, c.patienceAfter);
    }
}

TEST_F(FighterTest, EvadingASpecialLasts21Decisions) {
    for (unsigned seed = 1;; ++seed) {
        ASSERT_LT(seed, 100u);
        Fighter cpu = cpuFighter(DifficultyHard);
        // Count 0 only reseeds the generator.
        randsAfter(seed, 0);
        // Hard passes its skill roll most of the time; seeds are tried until evade comes up, and
        // the loop is bounded at 100.
        cpu.chooseCpuMode(humanAt(300.f, StateSpecial));
        if (cpu.cpuMode == CpuModeEvade) {
            EXPECT_EQ(cpu.cpuEvadeSteps, 21);
            break;
        }
    }
}

TEST_F(FighterTest, CornerRules) {
    struct Case {
        const char* name;
        float x;
        float cameraOffset;
        int startMode;
        std::vector<int> held;
        int expected;
    };
    // A vault needs both x past the limit (over 550 or under -150) and cameraOffset past its limit
    // (over 970 or under -970). Either value one short gives approach instead. The corner beats a
    // held key, but a pending follow-up or evade beats the corner.
    const Case cases[] = {
        {"right corner", 551.f, 971.f, CpuModeIdle, {}, CpuModeVaultRightEdge},
        {"short of the right limit", 550.f, 971.f, CpuModeIdle, {}, CpuModeApproach},
        {"right camera short of its limit", 551.f, 970.f, CpuModeIdle, {}, CpuModeApproach},
        {"left corner", -151.f, -971.f, CpuModeIdle, {}, CpuModeVaultLeftEdge},
        {"short of the left limit", -150.f, -971.f, CpuModeIdle, {}, CpuModeApproach},
        {"left camera short of its limit", -151.f, -970.f, CpuModeIdle, {}, CpuModeApproach},
        {"corner beats a held key", 551.f, 971.f, CpuModeIdle, {p1PunchKey}, CpuModeVaultRightEdge},
        {"follow-up beats the corner", 551.f, 971.f, CpuModeFollowUp, {}, CpuModeAttack},
        {"evading beats the corner", 551.f, 971.f, CpuModeEvade, {}, CpuModeEvade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // cameraOffset is a global, so it is set for each case before the decision.
        cameraOffset = c.cameraOffset;
        hold(std::initializer_list<int>{});
        fixture::heldKeys().insert(c.held.begin(), c.held.end());
        Fighter cpu = cpuFighter(DifficultyNormal, c.x);
        cpu.cpuMode = c.startMode;
        // Without held keys the human stands 500 toward the middle, which gives approach. With
        // held keys it stands 100 away, close enough for a held key to matter.
        const float opponentX = c.held.empty() ? (c.x > 0 ? c.x - 500.f : c.x + 500.f) : c.x - 100;
        cpu.chooseCpuMode(humanAt(opponentX));
        EXPECT_EQ(cpu.cpuMode, c.expected);
    }
}

TEST_F(FighterTest, VaultingOutOfACorner) {
    struct Case {
        float x;
        float cameraOffset;
        std::string line;
    };
    const Case cases[] = {{551.f, 971.f, "Sobrepaso dcha\n"}, {-151.f, -971.f, "Sobrepaso izq\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        cameraOffset = c.cameraOffset;
        Fighter cpu = cpuFighter(DifficultyNormal, c.x);
        testing::internal::CaptureStdout();
        // actCpu both decides and acts: from a corner the computer vaults at once with no sound,
        // logging the line for its side and jumping diagonally with velocity (-500, 1000).
        EXPECT_EQ(soundsPlayedBy([&] { cpu.actCpu(humanAt(0.f)); }), std::vector<SoundSlot>{});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(cpu.state, StateJumpDiagonal);
        EXPECT_EQ(cpu.velocity, sf::Vector2f(-500.f, 1000.f));
        EXPECT_TRUE(cpu.airborne);
    }
}

TEST_F(FighterTest, CpuDoesNothingWhenHitInTheAirOrDizzy) {
    // Hit in the air or dizzy, the decision still runs and turns the follow-up into an attack, but
    // no action replaces the hit state.
    for (const bool dizzy : {false, true}) {
        Fighter cpu = cpuFighter(DifficultyNormal);
        cpu.hitInAir = !dizzy;
        cpu.dizzy = dizzy;
        cpu.state = StateHitLight;
        cpu.cpuMode = CpuModeFollowUp;
        cpu.airborne = true;
        cpu.airAttackDelay = -1;
        cpu.actCpu(humanAt(500.f));
        EXPECT_EQ(cpu.cpuMode, CpuModeAttack) << "the plan still changes";
        EXPECT_EQ(cpu.state, StateHitLight);
    }
}

TEST_F(FighterTest, CpuAirAttacks) {
    std::set<int> seen;
    // Over ten seeds an airborne computer with its delay past picks an air punch or an air kick.
    // Both must appear.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Fighter cpu = cpuFighter(DifficultyNormal);
        cpu.state = StateJumpUp;
        // advance moves the jump strip one frame. The later check expects frame 1, so the air
        // attack does not rewind the strip.
        cpu.advance();
        cpu.airborne = true;
        cpu.airAttackDelay = -1;
        cpu.airAttackReady = false;
        // A cooldown of 50 does not hold back an air attack.
        cpu.attackCooldown = 50;
        cpu.cpuMode = CpuModeFollowUp;
        cpu.cpuReleaseSent = true;
        // An even first roll punches with slot 5 and an odd one kicks with slot 6. Either way the
        // delay becomes 2, the plan retreat, and cpuReleaseSent is cleared.
        const bool punch = randsAfter(seed, 1)[0] % 2 == 0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(soundsPlayedBy([&] { cpu.actCpu(humanAt(100.f)); }), hit(punch ? 5 : 6));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "air attacks log no pick";
        EXPECT_EQ(cpu.state, punch ? StateAirPunch : StateAirKick);
        EXPECT_EQ(cpu.airAttackDelay, 2);
        EXPECT_EQ(cpu.cpuMode, CpuModeRetreat);
        EXPECT_FALSE(cpu.cpuReleaseSent);
        EXPECT_EQ(cpu.animations[StateJumpUp].animations[0].currentFrame, 1);
        seen.insert(cpu.state);
    }
    EXPECT_EQ(seen.size(), 2u);

    Fighter early = cpuFighter(DifficultyNormal);
    early.state = StateJumpUp;
    early.airborne = early.actionLocked = true;
    // Delay 0 without an advanced strip: the same plan must leave the jump alone.
    early.airAttackDelay = 0;
    early.cpuMode = CpuModeFollowUp;
    early.actCpu(humanAt(100.f));
    EXPECT_EQ(early.state, StateJumpUp) << "not before two airborne steps";
}

TEST_F(FighterTest, CpuLowKickOutOfACrouch) {
    // From a held crouch a follow-up becomes a low kick with slot 6 that clears crouching and
    // plans retreat. The crouch strip keeps the frame advance gave it.
    Fighter cpu = cpuFighter(DifficultyNormal);
    cpu.state = StateCrouch;
    cpu.advance();
    cpu.crouching = true;
    cpu.cpuMode = CpuModeFollowUp;
    EXPECT_EQ(soundsPlayedBy([&] { cpu.actCpu(humanAt(100.f)); }), hit(6));
    EXPECT_EQ(cpu.state, StateLowKick);
    EXPECT_FALSE(cpu.crouching);
    EXPECT_EQ(cpu.cpuMode, CpuModeRetreat);
    EXPECT_EQ(cpu.animations[StateCrouch].animations[0].currentFrame, 1);
}

TEST_F(FighterTest, CpuReleasesAHeldPoseOnce) {
    struct Case {
        int state;
        int modeAfter;
    };
    // Each held pose is released once: its strip's freezeIndex goes to 1 and cpuReleaseSent is
    // set. Against a human 500 away the crouch ends in approach and the blocks in follow-up. A
    // second call with the flag set leaves the strip and state alone.
    const Case cases[] = {{StateCrouch, CpuModeApproach},
                          {StateBlock, CpuModeFollowUp},
                          {StateCrouchBlock, CpuModeFollowUp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Fighter cpu = cpuFighter(DifficultyNormal);
        cpu.state = c.state;
        cpu.actionLocked = true;
        cpu.crouching = c.state == StateCrouch;
        cpu.cpuMode = CpuModeIdle;
        cpu.actCpu(humanAt(500.f));
        const Animation& strip = cpu.animations[c.state].animations[0];
        EXPECT_EQ(strip.freezeIndex, 1);
        EXPECT_TRUE(cpu.cpuReleaseSent);
        EXPECT_EQ(cpu.cpuMode, c.modeAfter);
        cpu.cpuMode = CpuModeApproach;
        cpu.actCpu(humanAt(500.f));
        EXPECT_EQ(strip.freezeIndex, 1) << "released only once";
        EXPECT_EQ(cpu.state, c.state);
    }
}

TEST_F(FighterTest, CpuKeepsAPoseItStillWants) {
    struct Case {
        const char* name;
        int state;
        int mode;
        bool released;
    };
    // Against a crouching opponent 100 units away the plan becomes a duck.
    const Case cases[] = {
        {"crouch while evading", StateCrouch, CpuModeEvade, false},
        {"crouch while ducking", StateCrouch, CpuModeIdle, false},
        {"block while ducking", StateBlock, CpuModeDuck, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter cpu = cpuFighter(DifficultyNormal);
        cpu.state = c.state;
        cpu.actionLocked = true;
        cpu.cpuMode = c.mode;
        // 21 steps keep an evade running. A crouch is kept while evading or ducking, while a block
        // is released when the plan is duck.
        cpu.cpuEvadeSteps = 21;
        cpu.actCpu(humanAt(100.f, StateCrouch));
        EXPECT_EQ(cpu.animations[c.state].animations[0].freezeIndex, c.released ? 1 : 0);
        EXPECT_EQ(cpu.cpuReleaseSent, c.released);
        EXPECT_EQ(cpu.state, c.state);
    }
}

TEST_F(FighterTest, CpuHoldsItsBlockWhileItDefends) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // A held punch key 100 away: a roll under 80, the normal skill chance, keeps defend and
        // the block frozen. A failed roll releases it and plans a follow-up.
        hold({p1PunchKey});
        Fighter cpu = cpuFighter(DifficultyNormal);
        cpu.state = StateBlock;
        cpu.actionLocked = true;
        cpu.cpuMode = CpuModeDefend;
        const bool defends = randsAfter(seed, 1)[0] % 100 < 80;
        cpu.actCpu(humanAt(100.f));
        EXPECT_EQ(cpu.animations[StateBlock].animations[0].freezeIndex, defends ? 0 : 1);
        EXPECT_EQ(cpu.cpuMode, defends ? CpuModeDefend : CpuModeFollowUp);
        EXPECT_EQ(cpu.state, StateBlock);
    }
}

TEST_F(FighterTest, CpuDefence) {
    // Besides the first seeds, the block rolls just under and at the chance.
    std::vector<unsigned> seeds;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        seeds.push_back(seed);
    }
    // These seeds pass the plan roll and put the block roll at 79 and at 80, so the block
    // threshold is checked on both sides.
    seeds.push_back(seedWithRolls([](int plan, int block) { return plan < 80 && block == 79; }));
    seeds.push_back(seedWithRolls([](int plan, int block) { return plan < 80 && block == 80; }));
    // A 0 means seedWithRolls found no seed with those rolls.
    ASSERT_EQ(std::count(seeds.begin(), seeds.end(), 0u), 0);
    std::set<std::string> outcomes;
    // Against a low kick or crouch kick, a computer passing both rolls jumps straight up as a low
    // counter and counts as blocking. Against an idle opponent it blocks and plans attack. Failing
    // either roll leaves it standing, with no sound in any case.
    for (const int opponentState : {StateLowKick, StateCrouchKick, StateIdle}) {
        for (const unsigned seed : seeds) {
            SCOPED_TRACE(std::to_string(opponentState) + " seed " + std::to_string(seed));
            hold({p1KickKey});
            Fighter cpu = cpuFighter(DifficultyNormal);
            const std::vector<int> rolls = randsAfter(seed, 2);
            const bool defends = rolls[0] % 100 < 80;
            const bool blocks = rolls[1] % 100 < 80;
            const std::vector<SoundSlot> sounds =
                soundsPlayedBy([&] { cpu.actCpu(humanAt(100.f, opponentState)); });
            EXPECT_TRUE(sounds.empty());
            if (!defends || !blocks) {
                EXPECT_EQ(cpu.state, StateIdle);
                EXPECT_FALSE(cpu.blocking);
                outcomes.insert("stands");
            } else if (opponentState == StateIdle) {
                EXPECT_EQ(cpu.state, StateBlock);
                EXPECT_TRUE(cpu.blocking);
                EXPECT_EQ(cpu.cpuMode, CpuModeAttack);
                outcomes.insert("blocks");
            } else {
                EXPECT_EQ(cpu.state, StateJumpUp);
                EXPECT_TRUE(cpu.blocking) << "the hit code sees a block through the jump";
                EXPECT_TRUE(cpu.airborne);
                EXPECT_TRUE(cpu.cpuCounterLow);
                EXPECT_EQ(cpu.velocity, sf::Vector2f(0.f, 1000.f));
                EXPECT_EQ(cpu.cpuMode, CpuModeDefend);
                outcomes.insert("jumps");
            }
        }
    }
    // All three outcomes must have occurred across the seeds.
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(FighterTest, CpuLowKickByDifficulty) {
    struct Case {
        int level;
        bool counterLow;
        int opponentState;
        int lowKickAbove; // -1 always, 99 never
    };
    // After a low counter or against a blocking human, a follow-up may low-kick. Hard always does,
    // normal on a roll above 80, and easy above 95 after a counter but never against a block. Hard
    // with neither condition never does.
    const Case cases[] = {
        {DifficultyHard, true, StateIdle, -1},   {DifficultyHard, false, StateBlock, -1},
        {DifficultyNormal, true, StateIdle, 80}, {DifficultyNormal, false, StateBlock, 80},
        {DifficultyEasy, true, StateIdle, 95},   {DifficultyEasy, false, StateBlock, 99},
        {DifficultyHard, false, StateIdle, 99},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(std::to_string(c.level) + " counter " + std::to_string(c.counterLow) +
                         " seed " + std::to_string(seed));
            Fighter cpu = cpuFighter(c.level);
            cpu.cpuCounterLow = c.counterLow;
            cpu.cpuMode = CpuModeFollowUp;
            // The low kick clears cpuCounterLow, plans attack and logs nothing; any other pick
            // logs its index.
            const bool lowKick = randsAfter(seed, 1)[0] % 100 > c.lowKickAbove;
            testing::internal::CaptureStdout();
            cpu.actCpu(humanAt(100.f, c.opponentState));
            const std::string log = testing::internal::GetCapturedStdout();
            if (lowKick) {
                EXPECT_EQ(cpu.state, StateLowKick);
                EXPECT_EQ(cpu.cpuMode, CpuModeAttack);
                EXPECT_FALSE(cpu.cpuCounterLow);
                EXPECT_EQ(log, "");
            } else {
                EXPECT_EQ(cpu.cpuCounterLow, c.counterLow);
                EXPECT_NE(log, "") << "an attack was picked";
            }
        }
    }
}

TEST_F(FighterTest, CpuAttackPicks) {
    struct Pick {
        int state;
        int slot;
    };
    const std::vector<Pick> fullPicks = {
        {StatePunch, 5},      {StateForwardPunch, 5}, {StateKick, 6},     {StateLowKick, 6},
        {StateMultiPunch, 6}, {StateForwardKick, 5},  {StateBackPunch, 5}};
    const std::vector<Pick> easyPicks = {{StatePunch, 5},
                                         {StateForwardPunch, 5},
                                         {StateKick, 6},
                                         {StateForwardKick, 5},
                                         {StateBackPunch, 5}};
    struct Case {
        int level;
        const std::vector<Pick>& picks;
        int followUpAbove;
    };
    // Easy picks from five attacks, leaving out the low kick and multi-punch. A first roll above
    // 96, 90 or 80 by difficulty plans another follow-up; otherwise the plan is retreat.
    const Case cases[] = {{DifficultyEasy, easyPicks, 96},
                          {DifficultyNormal, fullPicks, 90},
                          {DifficultyHard, fullPicks, 80}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(std::to_string(c.level) + " seed " + std::to_string(seed));
            Fighter cpu = cpuFighter(c.level);
            cpu.cpuMode = CpuModeFollowUp;
            const std::vector<int> rolls = randsAfter(seed, 2);
            const int r = rolls[0] % 100;
            // The index the code draws and logs: the second roll modulo the size of the list.
            const int p = rolls[1] % static_cast<int>(c.picks.size());
            testing::internal::CaptureStdout();
            const std::vector<SoundSlot> sounds =
                soundsPlayedBy([&] { cpu.actCpu(humanAt(100.f)); });
            EXPECT_EQ(testing::internal::GetCapturedStdout(), std::to_string(p) + "\n");
            EXPECT_EQ(cpu.state, c.picks[p].state);
            EXPECT_EQ(sounds, hit(c.picks[p].slot));
            EXPECT_EQ(cpu.cpuMode, r > c.followUpAbove ? CpuModeFollowUp : CpuModeRetreat);
            seen.insert(p);
        }
        // Sixty seeds must reach every entry of the list.
        EXPECT_EQ(seen.size(), c.picks.size());
    }
}

TEST_F(FighterTest, CpuApproach) {
    struct Case {
        int level;
        float distance;
        bool hasSpecial;
        int specialCooldown;
        int jumpAbove;
        int specialAbove; // 99 when no special is possible
        int cooldownSet;
    };
    // Above jumpAbove the computer jumps diagonally with whoosh then voice. Above specialAbove it
    // starts its special and sets the cooldown. Otherwise it walks forward. The special needs
    // enough distance (hard at 340 qualifies, normal at 340 and easy at 350 do not), a special at
    // all, and a cooldown other than 0.
    const Case cases[] = {
        {DifficultyEasy, 500.f, true, -1, 98, 94, 60},
        {DifficultyNormal, 500.f, true, -1, 97, 90, 50},
        {DifficultyHard, 500.f, true, -1, 96, 86, 45},
        {DifficultyHard, 340.f, true, -1, 96, 86, 45},
        {DifficultyNormal, 340.f, true, -1, 97, 99, 0},
        {DifficultyEasy, 350.f, true, -1, 98, 99, 0},
        {DifficultyNormal, 500.f, false, -1, 97, 99, 0},
        {DifficultyNormal, 500.f, true, 0, 97, 99, 0},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 400; ++seed) {
            SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.distance) + " seed " +
                         std::to_string(seed));
            Fighter cpu = cpuFighter(c.level);
            cpu.hasSpecial = c.hasSpecial;
            cpu.specialCooldown = c.specialCooldown;
            cpu.cpuMode = CpuModeApproach;
            // A first roll is drawn before the approach action; the second decides it.
            const int r = randsAfter(seed, 2)[1] % 100;
            testing::internal::CaptureStdout();
            const std::vector<SoundSlot> sounds =
                soundsPlayedBy([&] { cpu.actCpu(humanAt(c.distance)); });
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
            if (r > c.jumpAbove) {
                EXPECT_EQ(cpu.state, StateJumpDiagonal);
                EXPECT_EQ(cpu.velocity, sf::Vector2f(-500.f, 1000.f));
                EXPECT_EQ(sounds, (std::vector<SoundSlot>{Whoosh, MaleJumpVoice}));
            } else if (r > c.specialAbove) {
                EXPECT_EQ(cpu.state, StateSpecial);
                EXPECT_EQ(cpu.specialCooldown, c.cooldownSet);
                EXPECT_TRUE(sounds.empty());
            } else {
                EXPECT_EQ(cpu.state, StateWalkForward);
                EXPECT_EQ(cpu.specialCooldown, c.specialCooldown);
            }
        }
    }
}

TEST_F(FighterTest, CpuRetreatAndDuck) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Fighter retreating = cpuFighter(DifficultyNormal);
        retreating.cpuMode = CpuModeRetreat;
        retreating.isMale = false;
        const int r = randsAfter(seed, 2)[1] % 100;
        const std::vector<SoundSlot> sounds =
            soundsPlayedBy([&] { retreating.actCpu(humanAt(360.f)); });
        // Retreating, a second roll above 92 jumps diagonally backward, with positive x and the
        // female voice before the whoosh. Otherwise the computer walks back.
        if (r > 92) {
            EXPECT_EQ(retreating.state, StateJumpDiagonal);
            EXPECT_EQ(retreating.velocity, sf::Vector2f(500.f, 1000.f));
            EXPECT_EQ(sounds, (std::vector<SoundSlot>{{BankMirel, VoiceFemaleJump}, Whoosh}));
        } else {
            EXPECT_EQ(retreating.state, StateWalkBack);
        }

        Fighter evading = cpuFighter(DifficultyEasy);
        evading.cpuMode = CpuModeEvade;
        evading.cpuEvadeSteps = 21;
        // An easy evader ducks on a first roll under 45, the easy skill chance, and stands
        // otherwise.
        const bool ducks = randsAfter(seed, 1)[0] % 100 < 45;
        evading.actCpu(humanAt(360.f));
        EXPECT_EQ(evading.state, ducks ? StateCrouch : StateIdle);
        EXPECT_EQ(evading.crouching, ducks);
    }
}

TEST_F(FighterTest, ANewCpuActionDropsTheHeldPosture) {
    Fighter cpu = cpuFighter(DifficultyNormal);
    cpu.crouching = cpu.blocking = cpu.cpuReleaseSent = true;
    // With no state running, the new approach clears crouching, blocking and the release flag.
    cpu.actCpu(humanAt(500.f));
    EXPECT_EQ(cpu.cpuMode, CpuModeApproach);
    EXPECT_FALSE(cpu.crouching);
    EXPECT_FALSE(cpu.blocking);
    EXPECT_FALSE(cpu.cpuReleaseSent);
}

TEST_F(FighterTest, CpuStartsNothingWhileItsStateRuns) {
    Fighter cpu = cpuFighter(DifficultyNormal);
    cpu.state = StatePunch;
    cpu.actionLocked = true;
    cpu.blocking = cpu.cpuReleaseSent = true;
    // A locked punch keeps running: actCpu starts nothing and leaves the posture flags set.
    cpu.actCpu(humanAt(500.f));
    EXPECT_EQ(cpu.state, StatePunch);
    EXPECT_TRUE(cpu.blocking);
    EXPECT_TRUE(cpu.cpuReleaseSent);
}

TEST_F(FighterTest, CpuStep) {
    // The global difficulty replaces the fighter's own level on update.
    difficulty = DifficultyHard;
    Fighter cpu = cpuFighter(DifficultyEasy, 100.f);
    cpu.inputLocked = true;
    cpu.facing = 0;
    // A pending shift of 15 is applied once, moving x from 100 to 115, and then cleared. Player
    // two's shared position, the sprite and the shadow follow.
    p2PendingShift = {15.f, 0.f};
    std::vector<int> stepFrames;
    testing::internal::CaptureStdout();
    // attackCooldown changes on frames 1, 4, 7 and 10, one step every three frames. Locked input
    // means no plan is chosen.
    for (int frame = 1; frame <= 12; ++frame) {
        const int before = cpu.attackCooldown;
        cpu.updateCpu(humanAt(500.f));
        if (cpu.attackCooldown != before) {
            stepFrames.push_back(frame);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(stepFrames, (std::vector<int>{1, 4, 7, 10}));
    EXPECT_EQ(cpu.difficulty, DifficultyHard);
    EXPECT_EQ(cpu.cpuMode, CpuModeIdle) << "no decision while input is locked";
    EXPECT_EQ(cpu.position.x, 115.f);
    EXPECT_EQ(p2PendingShift, sf::Vector2f());
    EXPECT_EQ(p2Position, cpu.position);
    EXPECT_EQ(cpu.sprite.getPosition(), cpu.position);
    EXPECT_EQ(cpu.shadow.getPosition(), sf::Vector2f(115.f, 200.f));
    EXPECT_EQ(p2FacingBackKey, p2BackKey) << "the computer writes no facing words";
    EXPECT_EQ(p2FacingForwardKey, p2ForwardKey);
}

// A long fight against a scripted opponent: every state the computer enters
// must have data, and one without a special never uses it.
TEST_F(FighterTest, CpuPlaysLongWithoutLeavingItsStates) {
    // The opponent's state changes every 45 frames and its x sweeps from -150 in steps of 7 across
    // 700 units. A punch key is held for 60 of every 200 frames.
    const int opponentStates[] = {StateIdle,  StateCrouch, StateLowKick,   StateSpecial,
                                  StateBlock, StatePunch,  StateCrouchKick};
    for (const bool hasSpecial : {true, false}) {
        for (const int level : {DifficultyEasy, DifficultyNormal, DifficultyHard}) {
            SCOPED_TRACE(std::to_string(level) + (hasSpecial ? " with special" : ""));
            difficulty = level;
            Fighter cpu = makeFighter(hasSpecial);
            // Seeded after makeFighter so that the whole run repeats.
            std::srand(1234);
            cpu.playerNumber = 2;
            cpu.position.x = 300.f;
            cpu.mirrored = true; // facing the opponent on its left
            std::set<int> entered;
            testing::internal::CaptureStdout();
            for (int frame = 0; frame < 3000; ++frame) {
                Fighter opponent =
                    humanAt(-150.f + (frame * 7) % 700, opponentStates[(frame / 45) % 7]);
                hold(frame % 200 < 60 ? std::initializer_list<int>{p1PunchKey}
                                      : std::initializer_list<int>{});
                cpu.updateCpu(opponent);
                const auto set = cpu.animations.find(cpu.state);
                // Every state entered must have an animation set with a non-zero count.
                ASSERT_TRUE(set != cpu.animations.end() && set->second.count > 0)
                    << "state " << cpu.state << " at frame " << frame;
                entered.insert(cpu.state);
            }
            testing::internal::GetCapturedStdout();
            // A special appears only when the fighter has one. More than eight distinct states
            // show that the run covered many branches.
            EXPECT_EQ(entered.count(StateSpecial), hasSpecial ? 1u : 0u);
            EXPECT_GT(entered.size(), 8u);
        }
    }
}
