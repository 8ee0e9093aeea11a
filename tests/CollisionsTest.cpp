/*
 * Tests how a fight resolves hits between two fighters. Tests set fighter fields directly, then
 * call FightManager::applyHit or resolveCollisions and read back health, state, velocity, shaking,
 * blood splashes and playing sound slots. CollisionTest starts a released Tavo Renn against
 * Vantrix fight, which the test reuses row by row, so each row resets the fields it reads. Where
 * the code calls rand(), seeds are searched so the rolls it draws have known values. The
 * hurt-voice test uses the plain FightTest fixture instead.
 */
#include "tests/FightHarness.hpp"

#include "fight/CharacterTable.hpp"
#include "fighters/StageGeometry.hpp"

#include <cstdlib>

namespace {

enum Posture { Standing, Crouching, Airborne };

// The velocity of {7, 7} acts as a marker. Rows that expect {7, 7} afterwards show that the hit
// left velocity untouched.
void setPosture(Fighter& fighter, Posture posture, bool blocking = false) {
    fighter.crouching = posture == Crouching;
    fighter.airborne = posture == Airborne;
    fighter.blocking = blocking;
    fighter.hitInAir = false;
    fighter.dizzy = false;
    fighter.state = StateIdle;
    fighter.velocity = {7.f, 7.f};
}

// Places an attack box inside a body box.
void overlap(Fighter& attacker, Fighter& defender) {
    defender.bodyBox.setSize({100.f, 300.f});
    defender.bodyBox.setPosition(300.f, 250.f);
    attacker.attackBox.setSize({60.f, 60.f});
    attacker.attackBox.setPosition(340.f, 300.f);
}

// A seed whose first roll of rand() % 10 is the wanted one.
unsigned seedForRoll(int roll) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 10 == roll)
            return seed;
    }
}

// Returns the one playing slot in first..last, -1 if none plays, and -2 if two or more play. For
// example, slots 3 and 5 playing gives 3 and then -2, and a third slot keeps -2.
int playingSlot(SoundBankId bank, int first, int last) {
    int playing = -1;
    for (int slot = first; slot <= last; ++slot)
        if (isPlaying(bank, slot))
            playing = playing == -1 ? slot : -2;
    return playing;
}

} // namespace

class CollisionTest : public FightTest {
  protected:
    // Tavo_Renn against Vantrix, both standing still where the test puts them.
    void SetUp() override {
        FightTest::SetUp();
        startReleasedFight(CharTavoRenn, CharVantrix, true);
        FightManager& f = fight();
        f.p1.stepAccumulator = -1e9f;
        f.p2.stepAccumulator = -1e9f;
        for (BloodEffect& splash : f.blood)
            splash.finished = true;
    }

    Fighter& defenderOf(bool attackerIsPlayer1) {
        return attackerIsPlayer1 ? fight().p2 : fight().p1;
    }
    // Returns a reference so tests can both set and read a player's life.
    int& lifeOf(bool player1) { return player1 ? fight().p1Health : fight().p2Health; }
};

// Each row is one applyHit call. hitSound is the BankHits slot expected among 0 to 10, with -1 for
// none, and 0 is a real slot. The bare states 11, 17 and 37 are used as given; 37 does no damage
// and leaves the defender idle, or crouching when crouched.
TEST_F(CollisionTest, EveryRowOfTheHitTable) {
    const struct {
        int attack;
        Posture posture;
        bool byPlayer1;
        int damage;
        int reaction;
        sf::Vector2f knockBack;
        int voice; // playHurtVoiceN on the defender, 0 for none
        int hitSound;
        bool shakes;
    } cases[] = {
        {StatePunch, Standing, true, 3, StateHitLight, {450, 0}, 0, 1, false},
        {StatePunch, Crouching, true, 3, StateHitCrouching, {350, 0}, 0, 1, false},
        {StatePunch, Airborne, true, 3, StateKnockedDown, {600, 250}, 1, 1, false},
        {StateBackPunch, Airborne, false, 3, StateKnockedDown, {600, 250}, 2, 1, false},
        {StateBackPunch, Standing, false, 3, StateHitLight, {450, 0}, 0, 1, false},
        {StateMultiPunch, Standing, false, 3, StateHitHeavy, {650, 0}, 0, 4, false},
        {StateMultiPunch, Crouching, false, 3, StateHitCrouching, {450, 0}, 0, 4, false},
        {StateMultiPunch, Airborne, true, 3, StateKnockedDown, {500, 250}, 3, 4, false},
        {StateForwardPunch, Standing, false, 4, StateHitMedium, {600, 0}, 0, 8, false},
        {StateForwardPunch, Crouching, false, 4, StateHitCrouching, {450, 0}, 0, 8, false},
        {StateForwardPunch, Airborne, false, 4, StateKnockedDown, {600, 250}, 4, 8, false},
        {11, Standing, false, 4, StateHitMedium, {600, 0}, 0, 8, false},
        {11, Airborne, false, 4, StateKnockedDown, {600, 250}, 4, 8, false},
        {StateForwardMultiPunch, Airborne, false, 3, StateKnockedDown, {500, 250}, 3, 8, false},
        {StateForwardMultiPunch, Airborne, true, 3, StateKnockedDown, {500, 250}, 3, 8, false},
        {StateForwardMultiPunch, Crouching, true, 3, StateHitCrouching, {450, 0}, 0, 8, false},
        {StateForwardMultiPunch, Standing, true, 3, StateHitMedium, {650, 0}, 0, 8, false},
        {StateCrouchPunch, Crouching, true, 4, StateKnockedDown, {500, 1200}, 3, 0, true},
        {StateCrouchPunch, Standing, false, 4, StateKnockedDown, {500, 1200}, 4, 0, true},
        {StateCrouchPunch, Airborne, true, 4, StateKnockedDown, {500, 1200}, 3, 0, true},
        {StateAirPunch, Standing, false, 4, StateKnockedDown, {500, 650}, 3, 1, false},
        {StateAirPunch, Standing, true, 4, StateKnockedDown, {500, 650}, 3, 1, false},
        {StateAirPunch, Airborne, false, 4, StateKnockedDown, {600, 650}, 4, 1, false},
        {StateAirPunch, Airborne, true, 4, StateKnockedDown, {600, 650}, 3, 1, false},
        {StateAirPunch, Crouching, true, 4, StateHitCrouching, {300, 0}, 0, 1, false},
        {StateKick, Standing, true, 4, StateHitHeavy, {650, 0}, 0, 2, false},
        {StateKick, Crouching, true, 4, StateHitCrouching, {450, 0}, 0, 2, false},
        {StateKick, Airborne, false, 4, StateKnockedDown, {600, 250}, 2, 2, false},
        {17, Standing, false, 4, StateHitHeavy, {650, 0}, 0, 2, false},
        {StateAirKick, Standing, true, 4, StateHitHeavy, {650, 0}, 0, 2, false},
        {StateAirKick, Airborne, true, 4, StateKnockedDown, {600, 250}, 1, 2, false},
        {StateAirKick, Crouching, false, 4, StateHitCrouching, {450, 0}, 0, 2, false},
        {StateForwardKick, Airborne, true, 4, StateKnockedDown, {650, 300}, 2, 0, true},
        {StateForwardKick, Airborne, false, 4, StateKnockedDown, {650, 300}, 1, 0, true},
        {StateForwardKick, Standing, false, 4, StateHitMedium, {600, 0}, 0, 0, true},
        {StateForwardKick, Crouching, true, 4, StateHitCrouching, {450, 0}, 0, 0, true},
        {StateLowKick, Standing, true, 4, StateSwept, {500, 500}, 1, 4, false},
        {StateLowKick, Crouching, false, 4, StateSwept, {500, 500}, 1, 4, false},
        {StateLowKick, Airborne, true, 4, StateSwept, {500, 500}, 1, 4, false},
        {StateCrouchKick, Standing, true, 4, StateHitLow, {350, 0}, 0, 1, false},
        {StateCrouchKick, Crouching, true, 4, StateHitCrouching, {150, 0}, 0, 1, false},
        {StateCrouchKick, Airborne, true, 4, StateKnockedDown, {450, 100}, 4, 1, false},
        {StateCrouchKick, Airborne, false, 4, StateKnockedDown, {450, 100}, 3, 1, false},
        {StatePullAttack, Standing, true, 8, StatePulled, {7, 7}, 0, -1, false},
        {StatePullAttack, Crouching, true, 8, StatePulled, {7, 7}, 0, -1, false},
        {StatePullAttack, Airborne, false, 8, StatePulled, {7, 7}, 0, -1, false},
        {StateSpecial, Standing, false, 20, StateHitHeavy, {600, 0}, 0, -1, false},
        {StateSpecial, Airborne, true, 20, StateKnockedDown, {450, 100}, 3, -1, false},
        {StateSpecial, Airborne, false, 20, StateKnockedDown, {450, 100}, 4, -1, false},
        {StateSpecial, Crouching, true, 20, StateHitCrouching, {250, 0}, 0, -1, false},
        {37, Standing, true, 0, StateIdle, {7, 7}, 0, -1, false},
        {37, Crouching, false, 0, StateCrouch, {7, 7}, 0, -1, false},
        {37, Airborne, true, 0, StateIdle, {7, 7}, 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "attack " << c.attack << " posture " << c.posture
                                        << " by player " << (c.byPlayer1 ? 1 : 2));
        FightManager& f = fight();
        Fighter& defender = defenderOf(c.byPlayer1);
        setPosture(defender, c.posture);
        // WalkBack matches no row's reaction, so each expected state must have been set by the
        // hit. The one exception is crouching under 37, which starts and ends in StateCrouch.
        defender.state = StateWalkBack;
        if (c.posture == Crouching)
            defender.state = StateCrouch;
        // Health resets for every row because all rows share one fight.
        f.p1Health = f.p2Health = 100;
        f.shaking = false;
        stopAllSounds();

        f.applyHit(c.attack, c.byPlayer1);
        // The defender's life is the one not belonging to the attacker, and healthCopy must match
        // it.
        EXPECT_EQ(lifeOf(!c.byPlayer1), 100 - c.damage);
        EXPECT_EQ(defender.healthCopy, 100 - c.damage);
        EXPECT_EQ(defender.state, c.reaction);
        EXPECT_EQ(defender.velocity, c.knockBack);
        EXPECT_TRUE(defender.actionLocked);
        EXPECT_EQ(defender.hitInAir, c.posture == Airborne);
        EXPECT_EQ(f.shaking, c.shakes);
        // playingSlot gives -2 if several hit sounds play, so a match here also means only one
        // played.
        EXPECT_EQ(playingSlot(BankHits, 0, 10), c.hitSound);
        // Player 2's Vantrix has male hurt voices, player 1's Tavo_Renn his own.
        const int voice = c.byPlayer1 ? playingSlot(BankMale, MaleHurt1, MaleHurt4)
                                      : playingSlot(BankTavoRenn, VoiceHurt1, VoiceHurt4);
        // The voice column counts from 1. For example, voice 3 on player 2 as defender expects
        // slot MaleHurt1 + 2, while 0 expects -1.
        const int firstVoice = c.byPlayer1 ? int(MaleHurt1) : int(VoiceHurt1);
        EXPECT_EQ(voice, c.voice == 0 ? -1 : firstVoice + c.voice - 1);
    }
    // Shaking is cleared because the uppercut rows leave it set.
    fight().shaking = false;
}

// playHurtVoiceN(id) plays slot firstSlot + N - 1 of that character's bank and no other slot in
// the three voice banks. Id 2 plays nothing in any of them.
TEST_F(FightTest, HurtVoicesByCharacter) {
    void (*const voices[4])(int) = {playHurtVoice1, playHurtVoice2, playHurtVoice3, playHurtVoice4};
    const struct {
        int id;
        int bank; // -1: silent
        int firstSlot;
    } cases[] = {
        {CharDorsanPell, BankMale, MaleHurt1},
        {CharVantrix, BankMale, MaleHurt1},
        {CharTavoRenn, BankTavoRenn, VoiceHurt1},
        {CharMirelVasque, BankMirel, VoiceHurt1},
        {2, -1, -1},
    };
    const SoundBankId voiceBanks[] = {BankMale, BankTavoRenn, BankMirel};
    for (const auto& c : cases) {
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << " voice " << n + 1);
            stopAllSounds();
            voices[n](c.id);
            for (const SoundBankId bank : voiceBanks)
                for (std::size_t slot = 0; slot < soundBanks.sounds[bank].size(); ++slot)
                    EXPECT_EQ(isPlaying(bank, static_cast<int>(slot)),
                              bank == c.bank && static_cast<int>(slot) == c.firstSlot + n)
                        << bank << " " << slot;
        }
    }
}

// Player 1's special plays Tavo Renn's impact voice. Player 2's special leaves Tavo Renn's and
// Mirel's banks silent.
TEST_F(CollisionTest, SpecialHitSoundIsTheAttackersOwn) {
    fight().applyHit(StateSpecial, true);
    EXPECT_TRUE(isPlaying(BankTavoRenn, VoiceSpecialImpact));
    stopAllSounds();
    fight().applyHit(StateSpecial, false);
    // Vantrix throws no sound of his own.
    EXPECT_EQ(playingSlot(BankTavoRenn, 0, 7), -1);
    EXPECT_EQ(playingSlot(BankMirel, 0, 8), -1);
}

TEST_F(CollisionTest, Player1sForwardPunchRollsItsSound) {
    for (const int roll : {0, 5, 6, 9}) {
        SCOPED_TRACE(roll);
        stopAllSounds();
        std::srand(seedForRoll(roll));
        fight().applyHit(StateForwardPunch, true);
        // Rolls 6 to 9 give hit slot 8, and rolls 0 to 5 give slot 7.
        EXPECT_EQ(playingSlot(BankHits, 0, 10), roll > 5 ? 8 : 7);
        // The same roll serves the blood.
        EXPECT_EQ(!fight().blood[0].finished, roll > 2);
        for (BloodEffect& splash : fight().blood)
            splash.finished = true;
    }
}

// The search skips one rand() call, so during the hit the second roll decides the announcer line
// and the third the crowd. Only a 9 plays LineExcellent, and only a roll below 3 plays ArenaLoose.
// The crouch punch shakes the screen whatever the rolls.
TEST_F(CollisionTest, UppercutRollsForTheAnnouncerAndTheCrowd) {
    const struct {
        int excellentRoll;
        int jeerRoll;
    } cases[] = {{9, 2}, {9, 3}, {8, 0}, {0, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.excellentRoll << " " << c.jeerRoll);
        unsigned seed = 1;
        for (;; ++seed) {
            std::srand(seed);
            std::rand();
            if (std::rand() % 10 == c.excellentRoll && std::rand() % 10 == c.jeerRoll)
                break;
        }
        stopAllSounds();
        fight().shaking = false;
        std::srand(seed);
        fight().applyHit(StateCrouchPunch, false);
        EXPECT_EQ(isPlaying(BankAnnouncer, LineExcellent), c.excellentRoll == 9);
        EXPECT_EQ(isPlaying(BankArena, ArenaLoose), c.jeerRoll < 3);
        EXPECT_TRUE(fight().shaking);
    }
}

// Player 2 blocks with 1 health. A blocked hit costs 1, pushes 200 back and keeps the block. A
// standing blocker cannot block the low kick or crouch kick, and their full 4 damage leaves -3. In
// both cases healthCopy reads 0, never below.
TEST_F(CollisionTest, BlockRule) {
    const struct {
        Posture posture;
        int attack;
        bool blocked;
    } cases[] = {
        {Standing, StatePunch, true},       {Standing, StateCrouchPunch, true},
        {Standing, StateSpecial, true},     {Standing, StateLowKick, false},
        {Standing, StateCrouchKick, false}, {Crouching, StateLowKick, true},
        {Crouching, StateCrouchKick, true}, {Crouching, StateForwardKick, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.posture << " " << c.attack);
        FightManager& f = fight();
        setPosture(f.p2, c.posture, true);
        f.p2.state = StateBlock;
        f.p2Health = 1;
        stopAllSounds();
        f.applyHit(c.attack, true);
        EXPECT_EQ(isPlaying(BankHits, HitBlock), c.blocked);
        if (c.blocked) {
            EXPECT_EQ(f.p2Health, 0);
            EXPECT_EQ(f.p2.velocity, sf::Vector2f(200.f, 0.f));
            EXPECT_EQ(f.p2.state, StateBlock);
        } else {
            EXPECT_EQ(f.p2Health, -3);
            EXPECT_NE(f.p2.state, StateBlock);
        }
        EXPECT_EQ(f.p2.healthCopy, 0);
    }
}

// Each of the three resolveCollisions calls lands the forward punch's 4, giving 100 - 12 = 88.
// Splash 1, already running at (1, 2), is expected to keep that position.
TEST_F(CollisionTest, AttackHitsOnEveryFrameOfOverlap) {
    FightManager& f = fight();
    setPosture(f.p2, Standing);
    f.p1.state = StateForwardPunch;
    overlap(f.p1, f.p2);
    f.blood[1].start(3, {1.f, 2.f});
    std::srand(seedForRoll(9));
    for (int frame = 0; frame < 3; ++frame)
        f.resolveCollisions();
    EXPECT_EQ(f.p2Health, 100 - 3 * 4);
    EXPECT_EQ(f.blood[1].shape.getPosition(), sf::Vector2f(1.f, 2.f));
    // Out of an attack state the same boxes hurt nobody.
    f.p1.state = StateIdle;
    // The boxes still overlap here, but outside an attack state they do no damage.
    f.resolveCollisions();
    EXPECT_EQ(f.p2Health, 88);
}

// A zero-size body box takes neither the punch nor the projectile placed at its corner, and the
// projectile records no impact.
TEST_F(CollisionTest, EmptyBodyBoxIsNeverHit) {
    FightManager& f = fight();
    f.p1.state = StatePunch;
    overlap(f.p1, f.p2);
    f.p2.bodyBox.setSize({0.f, 0.f});
    SpecialAttack& special = f.specials[0];
    special.idle = false;
    special.visible = true;
    special.impact = false;
    special.shape.setSize({60.f, 30.f});
    special.shape.setPosition(f.p2.bodyBox.getPosition());
    f.resolveCollisions();
    EXPECT_EQ(f.p2Health, 100);
    EXPECT_FALSE(special.impact);
}

// The projectile overlaps the body on all five calls yet deals its 20 only once. It ends at (355,
// 295) with impact set, and the defender reacts as in the table's standing special row.
TEST_F(CollisionTest, ProjectileHitsOnceForTwenty) {
    FightManager& f = fight();
    setPosture(f.p2, Standing);
    overlap(f.p1, f.p2);
    f.p1.attackBox.setSize({0.f, 0.f});
    SpecialAttack& special = f.specials[0];
    special.launch(0, {350.f, 300.f}, true);
    special.visible = true;
    special.shape.setSize({68.f, 11.f});
    for (int frame = 0; frame < 5; ++frame)
        f.resolveCollisions();
    EXPECT_TRUE(special.impact);
    EXPECT_EQ(special.shape.getPosition(), sf::Vector2f(355.f, 295.f));
    EXPECT_EQ(f.p2Health, 80);
    EXPECT_EQ(f.p2.state, StateHitHeavy);
}

// The kick still costs 4 and sets the table's 650 push, but the dizzy state is not replaced by
// StateHitHeavy.
TEST_F(CollisionTest, DizzyLoserTakesTheHitAndStaysDizzy) {
    FightManager& f = fight();
    setPosture(f.p2, Standing);
    f.p2.dizzy = true;
    f.p2.state = StateDizzy;
    f.applyHit(StateKick, true);
    EXPECT_EQ(f.p2.state, StateDizzy);
    EXPECT_EQ(f.p2Health, 96);
    EXPECT_EQ(f.p2.velocity, sf::Vector2f(650.f, 0.f));
}

// The roll decides how many of the three splashes start: 8 or 9 starts three, 7 starts two, 3
// starts one and 2 starts none. The first splash's kind depends on the attack, while later ones
// are kind 3. Positions are compared exactly as listed.
TEST_F(CollisionTest, BloodPatterns) {
    const sf::Vector2f at(100.f, 200.f);
    struct Splash {
        int kind;
        sf::Vector2f position;
    };
    const struct {
        int attack;
        bool defenderIsPlayer2;
        int facing;
        int roll;
        int started; // splashes 0 .. started-1 run
        Splash splashes[3];
    } cases[] = {
        {StateForwardKick, true, 0, 9, 3, {{0, {523, 335}}, {3, {585, 615}}, {3, {650, 640}}}},
        {StateForwardKick, false, 1, 8, 3, {{1, {145, 275}}, {3, {100, 613}}, {3, {60, 642}}}},
        {StateLowKick, true, 1, 9, 3, {{2, {523, 335}}, {3, {585, 615}}, {3, {700, 640}}}},
        {StateLowKick, false, 0, 9, 3, {{2, {523, 335}}, {3, {585, 615}}, {3, {680, 640}}}},
        {StateForwardPunch, true, 0, 7, 2, {{0, {523, 335}}, {3, {585, 615}}, {}}},
        {StateForwardMultiPunch, false, 0, 3, 1, {{0, {523, 335}}, {}, {}}},
        {StateCrouchPunch, true, 1, 2, 0, {{}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " roll " << c.roll);
        FightManager& f = fight();
        Fighter& defender = c.defenderIsPlayer2 ? f.p2 : f.p1;
        setPosture(defender, Standing);
        defender.position = at;
        defender.facing = c.facing;
        for (BloodEffect& splash : f.blood)
            splash.finished = true;
        std::srand(seedForRoll(c.roll));
        // The attacker is the other player, so defenderIsPlayer2 doubles as applyHit's byPlayer1
        // flag.
        f.applyHit(c.attack, c.defenderIsPlayer2);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(!f.blood[i].finished, i < c.started);
            if (i >= c.started)
                continue;
            EXPECT_EQ(f.blood[i].kind, c.splashes[i].kind);
            EXPECT_EQ(f.blood[i].shape.getPosition(), c.splashes[i].position);
        }
    }
}

// With the bodies overlapping, a lone walker shoves the other 15 pixels in its own facing
// direction. Two walkers are pushed 15 pixels apart, and two idle fighters stay still. Near the
// right limit, a lone walker moves nobody.
TEST_F(CollisionTest, WalkingPush) {
    const float nearRightLimit = static_cast<float>(fighterLimitRight) - 10.f;
    const struct {
        bool p1Walks;
        bool p2Walks;
        int p1Facing;
        int p2Facing;
        float p2X;
        float p1Moves;
        float p2Moves;
    } cases[] = {
        {true, false, 1, 0, 200, 0, 15},
        {true, false, 0, 1, 200, 0, -15},
        {false, true, 1, 0, 200, -15, 0},
        {true, true, 1, 0, 200, -15, 15},
        {false, false, 1, 0, 200, 0, 0},
        // At the stage limit the walker scrolls the world instead of shoving.
        {true, false, 1, 0, nearRightLimit, 0, 0},
        // Two walkers are parted without a limit test.
        {true, true, 1, 0, nearRightLimit, -15, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1Walks << c.p2Walks << c.p1Facing << " " << c.p2X);
        FightManager& f = fight();
        f.p1.position = {100.f, 200.f};
        f.p2.position = {c.p2X, 200.f};
        // These are set to the fighters' starting positions before the collision is resolved.
        p1Position = f.p1.position;
        p2Position = f.p2.position;
        f.p1.state = c.p1Walks ? StateWalkForward : StateIdle;
        f.p2.state = c.p2Walks ? StateWalkForward : StateIdle;
        f.p1.facing = c.p1Facing;
        f.p2.facing = c.p2Facing;
        // Zero-size attack boxes keep any hit out of the result, so only the push can move the
        // fighters.
        f.p1.attackBox.setSize({0.f, 0.f});
        f.p2.attackBox.setSize({0.f, 0.f});
        // This gives player 1 the body box from overlap; the second line clears the attack box
        // that overlap gave player 2.
        overlap(f.p2, f.p1);
        f.p2.attackBox.setSize({0.f, 0.f});
        // Copying the box makes both bodies occupy the same rectangle, so they always overlap.
        f.p2.bodyBox = f.p1.bodyBox;
        f.resolveCollisions();
        EXPECT_EQ(f.p1.position.x, 100.f + c.p1Moves);
        EXPECT_EQ(f.p2.position.x, c.p2X + c.p2Moves);
        // Undo the world scroll that the limit test may have started.
        cameraOffset = scrollDeltaX = 0.f;
        p1PendingShift = p2PendingShift = {0.f, 0.f};
    }
}
