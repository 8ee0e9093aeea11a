#include "tests/FightHarness.hpp"

#include "fight/CharacterTable.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <cstdlib>

namespace {

// How one round ended, taken on the frame it was won.
struct RoundEnd {
    bool player1Won;
    int timer;
    int p1Life;
    int p2Life;
};

struct MatchRecord {
    std::vector<RoundEnd> rounds;
    int framesPlayed = 0;
    int victoryAt = -1; // round-over frame of the victory sequence
    bool invariantsHeld = true;
};

// Player 1 walks forward and punches every 20 frames.
void pressOn(int frame) {
    heldKeys = {p1ForwardKey};
    if (frame % 20 < 10)
        heldKeys.insert(p1PunchKey);
}

void standStill(int) {
    heldKeys.clear();
}

} // namespace

class MatchTest : public FightTest {
  protected:
    // Plays the fight frame by frame until it is over or the deadline passes.
    MatchRecord play(const std::function<void(int)>& script, int deadline,
                     const std::function<void(FightManager&)>& onRelease = {}) {
        MatchRecord record;
        FightManager& f = fight();
        bool wasWon = false;
        bool wasRunning = false;
        testing::internal::CaptureStdout();
        for (int frame = 0; frame < deadline && !f.fightOver; ++frame) {
            script(frame);
            const bool victoryBefore = f.victoryDone;
            f.update();
            ++record.framesPlayed;
            const bool won = f.p1WonRound || f.p2WonRound;
            if (won && !wasWon)
                record.rounds.push_back({f.p1WonRound, f.timer, f.p1Health, f.p2Health});
            if (f.victoryDone && !victoryBefore)
                record.victoryAt = f.roundOverFrames;
            if (f.fightRunning && !wasRunning && onRelease)
                onRelease(f);
            wasWon = won;
            wasRunning = f.fightRunning;
            record.invariantsHeld = record.invariantsHeld && !(f.p1WonRound && f.p2WonRound) &&
                                    f.p1.healthCopy == std::max(f.p1Health, 0) &&
                                    f.p2.healthCopy == std::max(f.p2Health, 0) &&
                                    f.p1.playerNumber == 1 && f.p2.playerNumber == 2;
        }
        output = testing::internal::GetCapturedStdout();
        heldKeys.clear();
        return record;
    }

    // A round lasts the intro, 98 timer ticks and the round-over phase at most.
    static constexpr int roundFramesAtMost = 120 + 99 * 60 + 480;
};

TEST_F(MatchTest, DuelWonByKnockOutsAndAFinishingHit) {
    startFight(CharTavoRenn, CharVantrix, 0, true);
    const MatchRecord record = play(pressOn, 3 * roundFramesAtMost);
    ASSERT_TRUE(fight().fightOver);
    EXPECT_EQ(fight().p1Wins, 2);
    EXPECT_EQ(fight().p2Wins, 0);
    ASSERT_EQ(record.rounds.size(), 2u);
    for (const RoundEnd& end : record.rounds) {
        EXPECT_TRUE(end.player1Won);
        EXPECT_GT(end.timer, 0);
        EXPECT_LE(end.p2Life, 0);
    }
    // Player 1 kept punching the dizzy loser: the victory came before frame 400.
    EXPECT_GT(record.victoryAt, 5);
    EXPECT_LT(record.victoryAt, 400);
    EXPECT_TRUE(record.invariantsHeld);
    EXPECT_FALSE(isPlaying(BankMusic, TrackAshgarthTheme));
    EXPECT_EQ(cameraView.getCenter(), sf::Vector2f(512.f, 384.f));
}

TEST_F(MatchTest, TimeOutsWonOnLifeAndTiesGoingToPlayer2) {
    startFight(CharMirelVasque, CharDorsanPell, 3, true);
    int releases = 0;
    // Player 2 is a little hurt in the first round only; the others end level.
    const MatchRecord record = play(standStill, 4 * roundFramesAtMost, [&](FightManager& f) {
        if (releases++ == 0)
            f.p2Health = f.p2.healthCopy = 95;
    });
    ASSERT_TRUE(fight().fightOver);
    ASSERT_EQ(record.rounds.size(), 3u);
    const bool winners[] = {true, false, false};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(record.rounds[round].player1Won, winners[round]);
        EXPECT_EQ(record.rounds[round].timer, 0);
    }
    EXPECT_EQ(fight().p1Wins, 1);
    EXPECT_EQ(fight().p2Wins, 2);
    EXPECT_EQ(fight().roundIndex, 2);
    EXPECT_EQ(record.victoryAt, 400);
    EXPECT_TRUE(record.invariantsHeld);
    // Player 2's deciding win keeps the stage track playing.
    EXPECT_TRUE(isPlaying(BankMusic, TrackOstrahallTheme));
    EXPECT_EQ(cameraView.getCenter(), sf::Vector2f(512.f, 384.f));
}

TEST_F(MatchTest, StoryFightAgainstTheComputerRunsToTheEnd) {
    difficulty = DifficultyHard;
    for (const unsigned seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        startFight(CharDorsanPell, CharMirelVasque, 4, false);
        const MatchRecord record = play(pressOn, 3 * roundFramesAtMost);
        ASSERT_TRUE(fight().fightOver);
        EXPECT_EQ(std::max(fight().p1Wins, fight().p2Wins), 2);
        EXPECT_LT(std::min(fight().p1Wins, fight().p2Wins), 2);
        EXPECT_EQ(fight().p2.difficulty, DifficultyHard);
        EXPECT_TRUE(record.invariantsHeld);
        // Someone landed a blow somewhere in the match.
        bool anyHit = false;
        for (const RoundEnd& end : record.rounds)
            anyHit = anyHit || end.p1Life < 100 || end.p2Life < 100;
        EXPECT_TRUE(anyHit);
        EXPECT_EQ(cameraView.getCenter(), sf::Vector2f(512.f, 384.f));
    }
}
