#pragma once

#include "fight/BloodEffect.hpp"
#include "fight/HitTable.hpp"
#include "fight/HudPiece.hpp"
#include "fight/SpecialAttack.hpp"
#include "fight/stages/BackgroundManager.hpp"
#include "fight/stages/LayerClipping.hpp"
#include "fighters/Fighter.hpp"

#include <SFML/Graphics.hpp>
#include <array>
#include <memory>
#include <vector>

// Seconds from the start clock to the end of the fight manager's construction.
extern float loadSeconds;

// Round wins that take the match; every round has a winner, so a match has at most
// twice that less one rounds.
constexpr int roundsToWin = 2;
constexpr int mostRounds = 2 * roundsToWin - 1;

// The fight screen: built once, reused for every match.
class FightManager {
  public:
    FightManager(const sf::Texture* menuSheet, const sf::Texture* pausePicture,
                 sf::Clock startClock);
    // Starts decoding the sheets the construction will load, the largest first; before
    // any texture exists, so that the driver's start does not hold them up.
    static void prefetchSheets();

    void loadRoster();
    void buildHud();
    void startFight(int p1Character, int p2Character, int stageIndex, bool twoPlayer);
    void nextRound();
    void update();
    void draw(sf::RenderWindow& window) const;
    void resolveCollisions();
    void applyHit(int attackState, bool attackerIsPlayer1);
    // Ends a running shake with the view back in the middle.
    void stopShake();

    // Everything draw puts on screen this frame, in order.
    std::vector<const sf::RectangleShape*> drawList() const;

    bool paused = false;
    int p1Character = 0;
    int p2Character = 0;
    bool shaking = false;
    bool shakeUp = false;
    float shakeTime = 0.f;
    int p1Health = 0;
    int p2Health = 0;
    int stageIndex = 0;
    int timer = 99;
    int roundIndex = 0;
    int p1Wins = 0;
    int p2Wins = 0;
    int roundFrames = 0;
    int blinkFrames = 0;
    int fightBannerTicks = 0;
    int p1LowHealthFrames = 0;
    int p2LowHealthFrames = 0;
    int roundOverFrames = 0;
    int finishBannerTicks = 0;
    int fightBannerCell = 0;
    int finishBannerCell = 0;
    bool blinkOn = false;
    bool fightRunning = false;
    bool showFightBanner = false;
    bool showWinnerBanner = false;
    bool showFinishBanner = false;
    bool showRoundBanner = false;
    bool showP1LowHealth = false;
    bool showP2LowHealth = false;
    bool p1LowHealthShown = false;
    bool p2LowHealthShown = false;
    bool twoPlayer = false;
    bool fightOver = false;
    bool p1WonRound = false;
    bool p2WonRound = false;
    bool p1FinishHit = false;
    bool p2FinishHit = false;
    bool victoryDone = false;
    bool matchEnding = false;
    const sf::Texture* sheetTexture = nullptr;
    const sf::Texture* pauseTexture = nullptr;
    std::unique_ptr<BackgroundManager> stage;
    sf::RectangleShape pauseOverlay;
    std::array<Fighter, 4> roster;
    std::array<BloodEffect, 3> blood;
    std::array<SpecialAttack, 2> specials;
    Fighter p1;
    Fighter p2;
    std::vector<sf::RectangleShape> hud;

  private:
    // One side of the match, seen from the round and hit rules.
    struct Side {
        Fighter& fighter;
        int& health;
        int& wins;
        bool& wonRound;
        bool& finishHit;
        int character;
        HudPiece healthBar;
    };
    Side side(bool player1);

    std::vector<DrawClip> drawClips(const sf::RenderTarget& target) const;
    void resetRoundFlags();
    void setLives();
    void copyLivesToFighters();
    void placeFighters();
    void playStageTrack() const;

    void updateShake();
    void startShake();
    void turnWhenCrossed();
    void sizeLifeBars();
    void stepFighters();
    void runRoundIntro();
    void tickTimer();
    void countLowHealthLabels();
    void blink();
    void advanceFightBanner();
    void advanceFinishBanner();
    void launchSpecial(Fighter& fighter, SpecialAttack& special, int character);
    void applyRoundRules();
    void winRound(bool player1Won);
    void runRoundOver();
    void runVictory();
    void celebrate(const Side& winner, const Side& loser, int loserState);

    void testAttack(bool attackerIsPlayer1);
    void pushWalkers();
    void testProjectile(bool attackerIsPlayer1);
    void markFinishingHit(bool attackerIsPlayer1);
    void blockHit(Side defender);
    void startBlood(const Fighter& defender, BloodPattern pattern, int roll);

    bool matchDecided() const { return p1Wins == roundsToWin || p2Wins == roundsToWin; }
    bool roundWon() const { return p1WonRound || p2WonRound; }
};
