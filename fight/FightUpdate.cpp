/*
 * Runs one frame of the fight. update calls its steps in a fixed order: camera shake and facing,
 * fighter movement, intro banners, timer, HUD blinking, specials, then collisions, blood and the
 * round rules. The round flow is a chain of flags and frame counters. The round banner gives way
 * to the fight banner, which unlocks input. A knockout or a timeout sets the winner's wonRound,
 * and runRoundOver then counts frames either to the next round or, in the deciding round, through
 * the victory to fightOver.
 */
#include "fight/CharacterTable.hpp"
#include "fight/FightManager.hpp"
#include "fight/HudCells.hpp"
#include "fighters/StageGeometry.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <algorithm>
#include <iostream>

void FightManager::update() {
    // While paused nothing advances: no counters, no blood, no specials.
    if (paused)
        return;
    updateShake();
    turnWhenCrossed();
    sizeLifeBars();
    stepFighters();
    stage->update();
    runRoundIntro();
    tickTimer();
    countLowHealthLabels();
    blink();
    advanceFightBanner();
    advanceFinishBanner();
    launchSpecial(p1, specials[0], p1Character);
    launchSpecial(p2, specials[1], p2Character);
    specials[0].update();
    specials[1].update();
    resolveCollisions();
    for (BloodEffect& splash : blood)
        splash.advance();
    applyRoundRules();
    // This runs every frame, so a roundIndex changed by nextRound shows at once.
    setCellTop(hud[HudRoundBanner], roundBannerTop(roundIndex));
}

FightManager::Side FightManager::side(bool player1) {
    if (player1)
        return {p1, p1Health, p1Wins, p1WonRound, p1FinishHit, p1Character, HudP1Health};
    return {p2, p2Health, p2Wins, p2WonRound, p2FinishHit, p2Character, HudP2Health};
}

// At most one request is taken per frame; the other waits for the next shake.
void FightManager::updateShake() {
    if (!shaking) {
        if (p1.shakeRequest) {
            p1.shakeRequest = false;
            startShake();
        } else if (p2.shakeRequest) {
            p2.shakeRequest = false;
            startShake();
        }
    }
    if (!shaking)
        return;
    // At 0.025 per frame the shake lasts about eight frames. It alternates the centre 5 pixels
    // below and above the middle.
    if (shakeTime >= 0.2f) {
        stopShake();
        return;
    }
    const sf::Vector2f middle = cameraView.getSize() / 2.f;
    cameraView.setCenter(middle.x, middle.y + (shakeUp ? 5.f : -5.f));
    shakeUp = !shakeUp;
    shakeTime += 0.025f;
}

void FightManager::startShake() {
    shakeTime = 0.f;
    shaking = true;
    shakeUp = true;
}

// Also used to cut a shake short, so the view never stays off centre.
void FightManager::stopShake() {
    cameraView.setCenter(cameraView.getSize() / 2.f);
    shaking = false;
    shakeUp = false;
}

void FightManager::turnWhenCrossed() {
    // A 5-pixel dead zone stops fighters standing level from turning back and forth. On a turn,
    // player 1 steps 10 pixels back the way it came from.
    if (p1.facing == 1 && p1.position.x > p2.position.x + 5.f) {
        p1.facing = 0;
        p1.position.x += 10.f;
    } else if (p1.facing == 0 && p2.position.x > p1.position.x + 5.f) {
        p1.facing = 1;
        p1.position.x -= 10.f;
    } else {
        return;
    }
    p1.turnRequested = !p1.turnRequested;
    // Player 2 is flipped in the same step, so both fighters always turn together.
    p2.facing = p2.facing == 0 ? 1 : 0;
    p2.turnRequested = !p2.turnRequested;
}

void FightManager::sizeLifeBars() {
    for (const bool player1 : {true, false}) {
        const Side s = side(player1);
        // At 15 health the fraction is 0.15 and the bar is 61.95 pixels wide. At 20 or below the
        // label shows, unless it has already had its turn this round.
        const float fraction = std::max(s.health, 0) / 100.f;
        sf::RectangleShape& bar = hud[s.healthBar];
        bar.setSize({413.f * fraction, bar.getSize().y});
        bool& shown = player1 ? showP1LowHealth : showP2LowHealth;
        const bool hadItsTurn = player1 ? p1LowHealthShown : p2LowHealthShown;
        if (fraction <= 0.2f && !hadItsTurn)
            shown = true;
    }
}

void FightManager::stepFighters() {
    p1.updatePlayer(false);
    if (twoPlayer) {
        p2.updatePlayer(true);
        return;
    }
    // The difficulty setting is copied on every frame, so a change applies to a fight already
    // running.
    p2.difficulty = difficulty;
    p2.updateCpu(p1);
}

void FightManager::runRoundIntro() {
    ++roundFrames;
    ++blinkFrames;
    // The round banner shows up to roundBannerFrames. The fight banner then shows until
    // roundBannerFrames plus fightBannerFrames, when input is unlocked.
    if (showRoundBanner && roundFrames == roundBannerFrames) {
        showRoundBanner = false;
        showFightBanner = true;
    }
    if (!showFightBanner)
        return;
    if (roundFrames == roundBannerFrames)
        playSound(BankAnnouncer, LineFight);
    if (roundFrames == roundBannerFrames + fightBannerFrames) {
        fightRunning = true;
        showFightBanner = false;
        p1.inputLocked = false;
        p2.inputLocked = false;
    }
}

void FightManager::tickTimer() {
    // roundFrames is reused here: once the fight is running, every 60 frames take one second off
    // the timer and restart the count. The timer stops at 0 and applyRoundRules decides the
    // timeout.
    if (roundWon() || !fightRunning || roundFrames < 60)
        return;
    roundFrames = 0;
    if (timer > 0)
        --timer;
    hud[HudTimerTens].setTextureRect(timerDigitRect(timer / 10 % 10));
    hud[HudTimerUnits].setTextureRect(timerDigitRect(timer % 10));
}

void FightManager::countLowHealthLabels() {
    for (const bool player1 : {true, false}) {
        bool& showing = player1 ? showP1LowHealth : showP2LowHealth;
        int& frames = player1 ? p1LowHealthFrames : p2LowHealthFrames;
        if (!showing)
            continue;
        // The label shows for 100 frames and then not again until resetRoundFlags clears the shown
        // flag.
        if (++frames == 100) {
            (player1 ? p1LowHealthShown : p2LowHealthShown) = true;
            showing = false;
        }
    }
}

void FightManager::blink() {
    // blinkFrames is advanced in runRoundIntro, so the labels toggle every 10 frames.
    if (blinkFrames != 10)
        return;
    blinkFrames = 0;
    blinkOn = !blinkOn;
    hud[HudP1LowHealth].setTextureRect(lowHealthRect(blinkOn));
    hud[HudP2LowHealth].setTextureRect(lowHealthRect(blinkOn));
    if (!roundWon())
        return;
    // The winner banner blinks only once a round has been won.
    setCellLeft(hud[HudWinnerBanner], blinkOn ? winnerBannerBlinkLeft : winnerBannerLeft);
}

void FightManager::advanceFightBanner() {
    // The fight banner moves one cell every bannerStepFrames while it shows; its cell count
    // restarts at 0 in resetRoundFlags.
    if (!showFightBanner || ++fightBannerTicks != bannerStepFrames)
        return;
    fightBannerTicks = 0;
    ++fightBannerCell;
    hud[HudFightBanner].setTextureRect(fightBannerRect(fightBannerCell));
}

void FightManager::advanceFinishBanner() {
    if (!showFinishBanner || ++finishBannerTicks != bannerStepFrames)
        return;
    finishBannerTicks = 0;
    // The finish banner hides itself after its last cell.
    if (++finishBannerCell == finishBannerCellCount) {
        showFinishBanner = false;
        return;
    }
    setCellTop(hud[HudFinishBanner], finishBannerTop(finishBannerCell));
}

void FightManager::launchSpecial(Fighter& fighter, SpecialAttack& special, int character) {
    if (fighter.state != StateSpecial || !special.idle)
        return;
    const bool facingRight = fighter.facing == 1;
    // The special starts 375 pixels ahead of the fighter's x when it faces right and 75 when it
    // faces left, and 205 pixels below its y.
    const sf::Vector2f point(fighter.position.x + (facingRight ? 375.f : 75.f),
                             fighter.position.y + 205.f);
    if (fighter.playerNumber == 2 && !facingRight)
        std::cout << point.x << std::endl;
    const int kind = characterInfo(character).specialKind;
    // A negative kind, as in the fallback row, launches nothing.
    if (kind >= 0 && !special.visible)
        special.launch(kind, point, facingRight);
}

void FightManager::applyRoundRules() {
    if (roundWon()) {
        runRoundOver();
        return;
    }
    // With time left, player 1 is checked first, so if both reach 0 in the same frame, player 2
    // takes the round.
    if (timer > 0) {
        if (p1Health <= 0)
            winRound(false);
        else if (p2Health <= 0)
            winRound(true);
        return;
    }
    // On timeout player 1 wins only with strictly more health; a tie gives the round to player 2.
    winRound(p1Health > p2Health);
}

void FightManager::winRound(bool player1Won) {
    const Side winner = side(player1Won);
    const Side loser = side(!player1Won);
    ++winner.wins;
    // Player 2's deciding win keeps the stage track going.
    if (player1Won || winner.wins == 1)
        stopMusic();
    winner.wonRound = true;
    // A first win cannot decide the match with roundsToWin at 2, so it goes straight to the
    // celebration. The second win leads to the finish banner and the dizzy loser.
    if (winner.wins == 1) {
        celebrate(winner, loser, StateKnockedDown);
        playHurtVoice2(loser.character);
        return;
    }
    showFinishBanner = true;
    // Mirel Vasque's defeat uses the banner cells at finishBannerHerLeft.
    if (loser.character == CharMirelVasque)
        setCellLeft(hud[HudFinishBanner], finishBannerHerLeft);
    playSoundRef(characterInfo(loser.character).finishLine);
    // applyHit puts a dizzy loser back into StateDizzy after every hit until the victory.
    if (!loser.fighter.dizzy) {
        loser.fighter.dizzy = true;
        loser.fighter.velocity = {0.f, 0.f};
        loser.fighter.state = StateDizzy;
        loser.fighter.position.y = static_cast<float>(floorY);
    }
    // The winner stays free to land the finishing hit.
    loser.fighter.inputLocked = true;
}

// The winner's banner and line; the loser is thrown down.
void FightManager::celebrate(const Side& winner, const Side& loser, int loserState) {
    showWinnerBanner = true;
    hud[HudWinnerBanner].setTextureRect(winnerBannerRect(winner.character));
    playSoundRef(characterInfo(winner.character).winLine);
    winner.fighter.state = StateVictory;
    loser.fighter.state = loserState;
    loser.fighter.velocity = {500.f, 0.f};
    winner.fighter.inputLocked = true;
    loser.fighter.inputLocked = true;
}

void FightManager::runRoundOver() {
    // Shakes requested by the falling loser would otherwise leave the view off centre.
    if (shaking)
        stopShake();
    if (showFinishBanner)
        hud[p1WonRound ? HudP2Health : HudP1Health].setSize({0.f, 0.f});
    showP1LowHealth = false;
    showP2LowHealth = false;
    ++roundOverFrames;
    const bool deciding = matchDecided();
    // In a non-deciding round the crowd claps at frame 80. In the deciding round it claps only if
    // the victory has already run by then.
    if ((!deciding || victoryDone) && roundOverFrames == 80) {
        playSound(BankArena, ArenaClaps);
        crowdCheering = true;
    }
    // A non-deciding round ends after 480 frames.
    if (!deciding && roundOverFrames >= 480) {
        showWinnerBanner = false;
        roundOverFrames = 0;
        p1WonRound = false;
        p2WonRound = false;
        crowdCheering = false;
        nextRound();
        return;
    }
    // The victory comes at frame 400 unless a finishing hit brings it earlier.
    if ((deciding && !victoryDone && roundOverFrames >= 400) || p1FinishHit || p2FinishHit)
        runVictory();
    // roundOverFrames keeps counting from the end of the round, so fightOver comes at frame 480 if
    // the victory ran before then.
    if (matchEnding && roundOverFrames >= 480) {
        roundOverFrames = 0;
        matchEnding = false;
        fightOver = true;
    }
}

void FightManager::runVictory() {
    // The winner is whichever side holds roundsToWin wins.
    const bool player1Won = p1Wins == roundsToWin;
    const Side winner = side(player1Won);
    const Side loser = side(!player1Won);
    p1FinishHit = false;
    p2FinishHit = false;
    victoryDone = true;
    matchEnding = true;
    celebrate(winner, loser, StateDefeatedFall);
    playHurtVoice3(loser.character);
    playSound(BankArena, ArenaClaps);
    crowdCheering = true;
}
