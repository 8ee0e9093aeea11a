/*
 * Drives whole fights frame by frame through the FightTest harness and checks the round flow. That
 * flow covers the intro that releases the fighters, the rules that pick a round's winner, and the
 * round-over phase with its banners, sounds and the next round or the end of the match. It also
 * covers the HUD, camera shake, facing and special-attack handling that run alongside. Most tests
 * start a released fight with both fighters frozen, write FightManager fields directly, advance
 * with runFrames and read the result back from the same fields, the HUD sprites, the sound banks
 * or the captured output. Frame counts start from the frame on which a field was written, so the
 * order of writing and running matters.
 */
#include "tests/FightHarness.hpp"

#include "fight/CharacterTable.hpp"
#include "fight/HudPiece.hpp"
#include "fighters/StageGeometry.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <cstdlib>

namespace {

// A fighter that never takes a logic step keeps the boxes and states a test gives it.
void freeze(Fighter& fighter) {
    // An accumulator this far below zero never climbs back to a logic step within any number of
    // frames these tests run.
    fighter.stepAccumulator = -1e9f;
}

// The tests compare this left edge to tell which cell of the sheet a HUD piece shows; for example,
// timer digit cells sit 16 pixels apart from 5573.
int textureLeft(const FightManager& f, HudPiece piece) {
    return f.hud[piece].getTextureRect().left;
}

// True while the camera view rests at (512, 384), the centre that the shake offsets are measured
// from.
bool centred() {
    return cameraView.getCenter() == sf::Vector2f(512.f, 384.f);
}

} // namespace

// Fixture adding shortcuts for a released, motionless fight and for ending a round by knockout.
class RoundTest : public FightTest {
  protected:
    // A released two-player fight whose fighters stand still.
    void startStillFight(int p1Character = CharTavoRenn, int p2Character = CharVantrix) {
        startReleasedFight(p1Character, p2Character, true);
        // Freezing after the start keeps the fighters' own steps from overwriting the states,
        // positions and boxes a test writes.
        freeze(fight().p1);
        freeze(fight().p2);
    }

    // Wins the round for a player by emptying the other's life.
    void knockOut(bool player1Wins) {
        (player1Wins ? fight().p2Health : fight().p1Health) = 0;
        // One frame lets the fight manager see the empty life and decide the round; for example,
        // knockOut(true) zeroes p2Health, so player 1 takes the round.
        runFrames(1);
    }
};

// Timeline from the start: the round banner shows for frames 1 to 59, and frame 60 swaps it for
// the fight banner and the announcer line. Frame 67 moves the banner to cell 1, and frame 120 (59
// + 1 + 7 + 52 + 1) releases both fighters and ticks the clock from 99 to 98. After that one
// second is 60 frames, so 97 appears at frame 180.
TEST_F(RoundTest, IntroShowsBannersThenReleasesTheFightersOnFrame120) {
    startFight(CharTavoRenn, CharVantrix, 0, true);
    FightManager& f = fight();
    stopAllSounds();
    runFrames(59);
    EXPECT_TRUE(f.showRoundBanner);
    EXPECT_FALSE(isPlaying(BankAnnouncer, LineFight));
    // 5717 is 5573 + 16 * 9, the cell a 9 takes after release, so the intro clock reads 99 in both
    // digits.
    EXPECT_EQ(textureLeft(f, HudTimerTens), 5717);
    EXPECT_EQ(textureLeft(f, HudTimerUnits), 5717);
    runFrames(1);
    EXPECT_FALSE(f.showRoundBanner);
    EXPECT_TRUE(f.showFightBanner);
    EXPECT_TRUE(isPlaying(BankAnnouncer, LineFight));
    runFrames(7);
    EXPECT_EQ(f.fightBannerCell, 1);
    EXPECT_EQ(f.hud[HudFightBanner].getTextureRect(), sf::IntRect(2646, 88, 327, 68));
    runFrames(52);
    EXPECT_TRUE(f.p1.inputLocked);
    EXPECT_EQ(f.timer, 99);
    runFrames(1);
    EXPECT_TRUE(f.fightRunning);
    EXPECT_FALSE(f.showFightBanner);
    EXPECT_FALSE(f.p1.inputLocked);
    EXPECT_FALSE(f.p2.inputLocked);
    EXPECT_EQ(f.timer, 98);
    // Each digit cell is 16 pixels on from 5573, so 98 puts the tens at 5573 + 144 and the units
    // at 5573 + 128.
    EXPECT_EQ(textureLeft(f, HudTimerTens), 5573 + 16 * 9);
    EXPECT_EQ(textureLeft(f, HudTimerUnits), 5573 + 16 * 8);
    runFrames(59);
    EXPECT_EQ(f.timer, 98);
    runFrames(1);
    EXPECT_EQ(f.timer, 97);
}

// With time left, only an empty life ends the round, and when both lives are empty or below zero
// player 2 takes it. At time zero the larger life wins and equal lives go to player 2. Each case
// starts a fresh fight, so the win counters begin at 0 and end with exactly one win.
TEST_F(RoundTest, RoundRulesPickTheWinner) {
    const struct {
        int p1Life;
        int p2Life;
        int timer;
        bool player1Wins;
    } cases[] = {
        {100, 0, 50, true}, {0, 100, 50, false}, {0, 0, 50, false},  {-3, -7, 50, false},
        {60, 40, 0, true},  {50, 50, 0, false},  {40, 60, 0, false}, {30, -2, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1Life << " " << c.p2Life << " " << c.timer);
        startStillFight();
        FightManager& f = fight();
        f.p1Health = c.p1Life;
        f.p2Health = c.p2Life;
        f.timer = c.timer;
        // One frame applies the round rules to the values just written.
        runFrames(1);
        EXPECT_EQ(f.p1WonRound, c.player1Wins);
        EXPECT_EQ(f.p2WonRound, !c.player1Wins);
        EXPECT_EQ(f.p1Wins, c.player1Wins ? 1 : 0);
        EXPECT_EQ(f.p2Wins, c.player1Wins ? 0 : 1);
    }
}

// Two hundred frames take only about three seconds off the clock, and a life of 1 is not empty, so
// neither rule can end the round.
TEST_F(RoundTest, NoWinnerWhileBothLivesLastAndTimeRemains) {
    startStillFight();
    fight().p1Health = 1;
    fight().p2Health = 1;
    runFrames(200);
    EXPECT_FALSE(fight().p1WonRound || fight().p2WonRound);
}

// Counting frames after the knockout frame, claps and crowd cheering start at 80 and the winner
// banner then blinks between two cells. At 480 (79 + 1 + 10 + 389 + 1) the round flags clear and
// round index 1 begins with its own banner row and the stage music again. The winner's line
// follows player 1's character, the hurt voice follows the loser's, and the loser is knocked back
// at 500 horizontally.
TEST_F(RoundTest, FirstWinShowsBannerPlaysLinesAndStartsTheNextRoundAt480) {
    startStillFight(CharMirelVasque, CharTavoRenn);
    FightManager& f = fight();
    knockOut(true);
    EXPECT_EQ(f.p1Wins, 1);
    EXPECT_TRUE(f.showWinnerBanner);
    EXPECT_EQ(f.hud[HudWinnerBanner].getTextureRect(), sf::IntRect(3715, 328, 327, 50));
    EXPECT_TRUE(isPlaying(BankAnnouncer, LineMirelVasqueWins));
    EXPECT_TRUE(isPlaying(BankTavoRenn, VoiceHurt2));
    EXPECT_FALSE(isPlaying(BankMusic, TrackAshgarthTheme));
    EXPECT_EQ(f.p1.state, StateVictory);
    EXPECT_EQ(f.p2.state, StateKnockedDown);
    EXPECT_EQ(f.p2.velocity, sf::Vector2f(500.f, 0.f));
    EXPECT_TRUE(f.p1.inputLocked);
    EXPECT_TRUE(f.p2.inputLocked);
    // Kept to show that the next round's intro does not reset the clock display.
    const int timerLeft = textureLeft(f, HudTimerUnits);

    runFrames(79);
    EXPECT_FALSE(isPlaying(BankArena, ArenaClaps));
    EXPECT_FALSE(crowdCheering);
    runFrames(1);
    EXPECT_TRUE(isPlaying(BankArena, ArenaClaps));
    EXPECT_TRUE(crowdCheering);
    runFrames(10);
    // blinkOn picks between the two banner cells, so the expectation follows whichever blink phase
    // this frame falls in.
    EXPECT_EQ(textureLeft(f, HudWinnerBanner), f.blinkOn ? 4046 : 3715);
    runFrames(389);
    EXPECT_TRUE(f.p1WonRound);
    EXPECT_EQ(f.roundIndex, 0);
    runFrames(1);
    EXPECT_FALSE(f.p1WonRound);
    EXPECT_FALSE(f.showWinnerBanner);
    EXPECT_FALSE(crowdCheering);
    EXPECT_EQ(f.roundIndex, 1);
    EXPECT_EQ(f.hud[HudRoundBanner].getTextureRect().top, 138);
    EXPECT_TRUE(isPlaying(BankMusic, TrackAshgarthTheme));
    // The next intro still shows the clock where the last round stopped.
    runFrames(30);
    EXPECT_EQ(textureLeft(f, HudTimerUnits), timerLeft);
}

// Player 2 wins with each character id in turn. Every id here has a banner row, but id 2 has no
// announcer line, so for it the inner loop requires every announcer slot to be silent, and
// otherwise only the winner's slot may play.
TEST_F(RoundTest, EachWinnerHasItsLineAndBannerRow) {
    const struct {
        int winner;
        int winLine; // -1: none
        int bannerTop;
    } cases[] = {
        {CharDorsanPell, LineDorsanPellWins, 16},
        {CharTavoRenn, LineTavoRennWins, 172},
        {CharVantrix, LineVantrixWins, 224},
        {CharMirelVasque, LineMirelVasqueWins, 328},
        {2, -1, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winner);
        startStillFight(CharTavoRenn, c.winner);
        knockOut(false);
        EXPECT_EQ(fight().hud[HudWinnerBanner].getTextureRect(),
                  sf::IntRect(3715, c.bannerTop, 327, 50));
        for (std::size_t line = 0; line < soundBanks.sounds[BankAnnouncer].size(); ++line)
            EXPECT_EQ(isPlaying(BankAnnouncer, static_cast<int>(line)),
                      static_cast<int>(line) == c.winLine)
                << line;
    }
}

// Only a second win for player 2 leaves the music on; a first win for either player, or a second
// for player 1, stops it. winsBefore is written before the knockout, so the case {false, 1} takes
// p2Wins from 1 to 2.
TEST_F(RoundTest, MusicStopsUnlessPlayer2WinsTheMatch) {
    const struct {
        bool player1Wins;
        int winsBefore;
        bool musicPlays;
    } cases[] = {{true, 0, false}, {true, 1, false}, {false, 0, false}, {false, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player1Wins << " " << c.winsBefore);
        startStillFight();
        playMusic(TrackAshgarthTheme, true);
        (c.player1Wins ? fight().p1Wins : fight().p2Wins) = c.winsBefore;
        knockOut(c.player1Wins);
        EXPECT_EQ(isPlaying(BankMusic, TrackAshgarthTheme), c.musicPlays);
    }
}

// A second win for player 1 starts the finishing phase. The finish banner replaces the winner
// banner, and the finish line and banner cell depend on the loser's character. The loser is put on
// the floor line, dizzy and locked, while the winner keeps control. The finish banner steps one
// 72-pixel row every 7 frames from top 16: 88 after 7 frames, 16 + 72 * 17 after 119, and hidden
// after 126, which is 18 rows of 7 frames.
TEST_F(RoundTest, DecidingWinLeavesTheLoserDizzyAndTheWinnerFree) {
    const struct {
        int loser;
        int finishLine;
        int bannerLeft;
    } cases[] = {{CharMirelVasque, LineKreshHer, 3317}, {CharDorsanPell, LineKreshHim, 2983}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loser);
        startStillFight(CharVantrix, c.loser);
        FightManager& f = fight();
        f.p1Wins = 1;
        // Raised off the floor so that the snap to floorY can be seen.
        f.p2.position.y = 50.f;
        knockOut(true);
        EXPECT_EQ(f.p1Wins, 2);
        EXPECT_TRUE(f.showFinishBanner);
        EXPECT_FALSE(f.showWinnerBanner);
        EXPECT_TRUE(isPlaying(BankAnnouncer, c.finishLine));
        EXPECT_EQ(f.hud[HudFinishBanner].getTextureRect(), sf::IntRect(c.bannerLeft, 16, 327, 68));
        EXPECT_TRUE(f.p2.dizzy);
        EXPECT_EQ(f.p2.state, StateDizzy);
        EXPECT_EQ(f.p2.position.y, static_cast<float>(floorY));
        EXPECT_TRUE(f.p2.inputLocked);
        EXPECT_FALSE(f.p1.inputLocked);

        runFrames(1);
        // From the frame after the deciding win, the loser's life bar has zero width and height.
        EXPECT_EQ(f.hud[HudP2Health].getSize(), sf::Vector2f(0.f, 0.f));
        runFrames(6);
        EXPECT_EQ(f.hud[HudFinishBanner].getTextureRect().top, 88);
        runFrames(7 * 16);
        EXPECT_TRUE(f.showFinishBanner);
        EXPECT_EQ(f.hud[HudFinishBanner].getTextureRect().top, 72 * 17 + 16);
        runFrames(7);
        EXPECT_FALSE(f.showFinishBanner);
        EXPECT_EQ(f.hud[HudP2Health].getSize(), sf::Vector2f(0.f, 0.f));
    }
}

// Player 2's deciding win with nobody landing a finishing hit. The victory comes 400 frames after
// the knockout frame (80 + 319 + 1) and fightOver 80 frames later, at 480. Because player 2 wins
// the match, the music keeps playing.
TEST_F(RoundTest, VictoryAt400AndFightOverAt480WithoutAFinishingHit) {
    startStillFight(CharTavoRenn, CharMirelVasque);
    FightManager& f = fight();
    f.p2Wins = 1;
    playMusic(TrackAshgarthTheme, true);
    knockOut(false);
    // With the claps stopped here, the frame-80 check shows that this path does not start them
    // again before the victory.
    soundBanks.sounds[BankArena][ArenaClaps].stop();
    runFrames(80);
    EXPECT_FALSE(isPlaying(BankArena, ArenaClaps));
    runFrames(319);
    EXPECT_FALSE(f.victoryDone);
    runFrames(1);
    EXPECT_TRUE(f.victoryDone);
    EXPECT_TRUE(f.showWinnerBanner);
    EXPECT_EQ(f.hud[HudWinnerBanner].getTextureRect(), sf::IntRect(3715, 328, 327, 50));
    EXPECT_TRUE(isPlaying(BankAnnouncer, LineMirelVasqueWins));
    EXPECT_TRUE(isPlaying(BankTavoRenn, VoiceHurt3));
    EXPECT_TRUE(isPlaying(BankArena, ArenaClaps));
    EXPECT_TRUE(crowdCheering);
    EXPECT_EQ(f.p2.state, StateVictory);
    EXPECT_EQ(f.p1.state, StateDefeatedFall);
    EXPECT_EQ(f.p1.velocity, sf::Vector2f(500.f, 0.f));
    EXPECT_TRUE(isPlaying(BankMusic, TrackAshgarthTheme));
    runFrames(79);
    EXPECT_FALSE(f.fightOver);
    runFrames(1);
    EXPECT_TRUE(f.fightOver);
    EXPECT_FALSE(f.matchEnding);
}

// The punch box overlaps the dizzy loser's body box on every frame at 3 life a frame, so 6 frames
// cost 18 and leave the victory pending. The 7th frame ends the finishing phase with
// roundOverFrames at 7 and the loser falling. The fight is then over at 480: 73 frames reach the
// claps at 80 and 400 more reach 480.
TEST_F(RoundTest, FinishingHitCountsFromTheSeventhFrameAfterTheDecidingWin) {
    startStillFight(CharDorsanPell, CharVantrix);
    FightManager& f = fight();
    f.p1Wins = 1;
    knockOut(true);
    // Player 1 keeps punching into the dizzy loser from the next frame on.
    f.p1.state = StatePunch;
    f.p1.attackBox.setSize({80.f, 80.f});
    f.p1.attackBox.setPosition(f.p2.bodyBox.getPosition());
    // Enlarged so that the attack box, placed at the body box's corner, lies over it.
    f.p2.bodyBox.setSize({100.f, 300.f});
    const int lifeBefore = f.p2Health;
    runFrames(6);
    EXPECT_FALSE(f.victoryDone);
    EXPECT_EQ(f.p2Health, lifeBefore - 6 * 3);
    EXPECT_EQ(f.p2.state, StateDizzy);
    runFrames(1);
    EXPECT_TRUE(f.victoryDone);
    EXPECT_EQ(f.roundOverFrames, 7);
    EXPECT_EQ(f.p2.state, StateDefeatedFall);
    // Leaving the punch stops further hits during the countdown.
    f.p1.state = StateIdle;
    // Claps at the victory and again at frame 80.
    stopAllSounds();
    runFrames(72);
    EXPECT_FALSE(isPlaying(BankArena, ArenaClaps));
    runFrames(1);
    EXPECT_TRUE(isPlaying(BankArena, ArenaClaps));
    EXPECT_EQ(framesUntil([&] { return f.fightOver; }, 1000), 400);
}

// The label appears once a life is 20 or below (21 does not trigger it) and stays for 100 frames.
// p1LowHealthShown keeps it from coming back while the life stays low. Player 2's label animates
// through cells, and the round being won hides it.
TEST_F(RoundTest, LowHealthLabelShowsOnceFor100FramesAndHidesWhenTheRoundIsWon) {
    startStillFight();
    FightManager& f = fight();
    f.p1Health = 21;
    runFrames(1);
    EXPECT_FALSE(f.showP1LowHealth);
    f.p1Health = 20;
    runFrames(1);
    EXPECT_TRUE(f.showP1LowHealth);
    EXPECT_FALSE(f.showP2LowHealth);
    // The frame the label appeared on is its first of 100.
    EXPECT_EQ(framesUntil([&] { return !f.showP1LowHealth; }, 200), 99);
    EXPECT_TRUE(f.p1LowHealthShown);
    runFrames(100);
    EXPECT_FALSE(f.showP1LowHealth);

    f.p2Health = 5;
    runFrames(1);
    EXPECT_TRUE(f.showP2LowHealth);
    const int cell = textureLeft(f, HudP2LowHealth);
    runFrames(10);
    EXPECT_NE(textureLeft(f, HudP2LowHealth), cell);
    f.p2Health = 0;
    runFrames(2);
    EXPECT_FALSE(f.showP2LowHealth);
}

// Each shake runs nine frames: eight alternating +5 and -5 offsets on the view's y, then the
// centre again. Both fighters ask at once; the first shake takes player 1's request and leaves
// player 2's pending, and the second shake takes that one, after which shaking is off.
TEST_F(RoundTest, ShakeMovesTheViewOnEightFramesAndTakesOneRequestPerFrame) {
    startStillFight();
    FightManager& f = fight();
    f.p1.shakeRequest = true;
    f.p2.shakeRequest = true;
    const float shakeOffsets[] = {5, -5, 5, -5, 5, -5, 5, -5, 0};
    for (int shake = 0; shake < 2; ++shake) {
        for (const float offset : shakeOffsets) {
            runFrames(1);
            EXPECT_EQ(cameraView.getCenter(), sf::Vector2f(512.f, 384.f + offset));
        }
        EXPECT_FALSE(f.p1.shakeRequest);
        EXPECT_EQ(f.p2.shakeRequest, shake == 0);
    }
    EXPECT_FALSE(f.shaking);
}

// A knockout during a shake puts the view back at the centre, and requests made during round-over,
// renewed here every frame, never move it.
TEST_F(RoundTest, ShakesInTheRoundOverPhaseLeaveTheViewCentred) {
    startStillFight();
    FightManager& f = fight();
    f.p2.shakeRequest = true;
    runFrames(3);
    EXPECT_FALSE(centred());
    knockOut(true);
    for (int frame = 0; frame < 40; ++frame) {
        f.p2.shakeRequest = true;
        runFrames(1);
        ASSERT_TRUE(centred()) << frame;
    }
}

// Player 1 at 306 passing player 2 at 300 flips both facings, toggles both turn requests and
// pushes player 1 10 further along its new side, from 306 to 316. Moving player 1 back to 200
// flips them again and pushes it to 190.
TEST_F(RoundTest, CrossingFightersSwapFacings) {
    startStillFight();
    FightManager& f = fight();
    f.p1.position.x = 306.f;
    f.p2.position.x = 300.f;
    const bool p1Turn = f.p1.turnRequested;
    const bool p2Turn = f.p2.turnRequested;
    runFrames(1);
    EXPECT_EQ(f.p1.facing, 0);
    EXPECT_EQ(f.p2.facing, 1);
    EXPECT_EQ(f.p1.position.x, 316.f);
    EXPECT_NE(f.p1.turnRequested, p1Turn);
    EXPECT_NE(f.p2.turnRequested, p2Turn);
    f.p1.position.x = 200.f;
    runFrames(1);
    EXPECT_EQ(f.p1.facing, 1);
    EXPECT_EQ(f.p2.facing, 0);
    EXPECT_EQ(f.p1.position.x, 190.f);
}

// Pausing holds roundFrames, the clock at 98 and the round rules, even with player 1's life
// already empty; the first frame after unpausing gives player 2 the round.
TEST_F(RoundTest, PausedFightStandsStill) {
    startStillFight();
    FightManager& f = fight();
    f.p1Health = 0;
    f.paused = true;
    stopAllSounds();
    const int frames = f.roundFrames;
    runFrames(100);
    EXPECT_EQ(f.roundFrames, frames);
    EXPECT_FALSE(f.p2WonRound);
    EXPECT_EQ(f.timer, 98);
    f.paused = false;
    runFrames(1);
    EXPECT_TRUE(f.p2WonRound);
}

// Bar width is 4.13 pixels per life point, so a life of 50 gives 206.5 and a life below zero gives
// width 0; the height stays 31.
TEST_F(RoundTest, LifeBarsFollowTheLives) {
    startStillFight();
    FightManager& f = fight();
    f.p1Health = 50;
    f.p2Health = -10;
    runFrames(1);
    EXPECT_EQ(f.hud[HudP1Health].getSize(), sf::Vector2f(206.5f, 31.f));
    EXPECT_EQ(f.hud[HudP2Health].getSize(), sf::Vector2f(0.f, 31.f));
}

// A fighter in StateSpecial launches its own slot in specials (0 for player 1, 1 for player 2) on
// the next frame from (400, 200). The launch point is x + 375 when facing 1 and x + 75 when facing
// 0, with y + 205, giving 775 or 475 and 405. A launched slot leaves idle and prints nothing
// later, the kind -1 rows print their line, empty or not, on every frame, and the other slot never
// moves.
TEST_F(RoundTest, SpecialLaunchesFromTheFighterAndOnlyOnce) {
    const struct {
        bool byPlayer1;
        int character;
        int facing;
        int kind; // -1: nothing is launched
        sf::Vector2f launchPoint;
        const char* printed; // on every frame the special is still idle
    } cases[] = {
        {true, CharTavoRenn, 1, 0, {775.f, 405.f}, ""},
        {true, CharDorsanPell, 0, 3, {475.f, 405.f}, ""},
        {false, CharMirelVasque, 0, 2, {475.f, 405.f}, "475\n"},
        {false, CharVantrix, 1, 0, {775.f, 405.f}, ""},
        // An id without a fighter has no special to throw; the launch x is printed all the same.
        {false, 5, 0, -1, {}, "475\n"},
        {true, 1, 1, -1, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " facing " << c.facing);
        startStillFight(c.byPlayer1 ? c.character : CharTavoRenn,
                        c.byPlayer1 ? CharVantrix : c.character);
        FightManager& f = fight();
        Fighter& attacker = c.byPlayer1 ? f.p1 : f.p2;
        Fighter& other = c.byPlayer1 ? f.p2 : f.p1;
        const SpecialAttack& special = f.specials[c.byPlayer1 ? 0 : 1];
        attacker.state = StateSpecial;
        attacker.facing = c.facing;
        attacker.position = {400.f, 200.f};
        // Player 1 stays on its own side, so no turn changes the facings.
        other.position = {c.byPlayer1 && c.facing == 1 ? 800.f : 0.f, 200.f};
        runFrames(1);
        // output holds whatever the fight printed during the frame just run.
        EXPECT_EQ(output, c.printed);
        EXPECT_EQ(special.idle, c.kind < 0);
        EXPECT_TRUE(f.specials[c.byPlayer1 ? 1 : 0].idle);
        if (c.kind >= 0) {
            EXPECT_EQ(special.kind, c.kind);
            EXPECT_EQ(special.shape.getPosition(), c.launchPoint);
        }
        runFrames(3);
        EXPECT_EQ(output, c.kind < 0 ? std::string(c.printed) + c.printed + c.printed : "");
    }
}
