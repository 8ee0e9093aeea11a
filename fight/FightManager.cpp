/*
 * Builds the fight screen once and resets it for each match and each round. The constructor builds
 * the HUD and the four roster fighters, then waits for the background sheet decoding and the sound
 * banks before recording loadSeconds. startFight takes the chosen fighters from the roster by
 * their roster slot, sets a new stage and starts round 0. nextRound puts the fighters back at
 * their marks and resets flags, lives and timer before moving roundIndex on.
 */
#include "fight/FightManager.hpp"

#include "fight/CharacterTable.hpp"
#include "fight/stages/Stages.hpp"
#include "fighters/StageGeometry.hpp"
#include "fighters/roster/RosterBuilder.hpp"
#include "graphics/PackedSheet.hpp"
#include "sound/Settings.hpp"
#include "sound/SoundBanks.hpp"

#include <algorithm>
#include <iostream>

// Stays 0 until a FightManager has finished construction.
float loadSeconds = 0.f;

namespace {

// By StageId.
const int stageTracks[StageCount] = {TrackAshgarthTheme, TrackKessaaltarTheme, TrackVeldrogTheme,
                                     TrackOstrahallTheme, TrackTharnskeepTheme};

bool isStageIndex(int index) {
    return index >= 0 && index < StageCount;
}

struct RosterEntry {
    Fighter (*build)();
    const char* logLine;
};

// By roster slot.
const RosterEntry rosterEntries[] = {{buildTavoRenn, "[+......] Character TavoRenn loaded!"},
                                     {buildVantrix, "[++.....] Character Vantrix loaded!"},
                                     {buildMirelVasque, "[+++....] Character Mirel Vasque loaded!"},
                                     {buildDorsanPell, "[++++...] Character Dorsan Pell loaded!"}};

} // namespace

FightManager::FightManager(const sf::Texture* menuSheet, const sf::Texture* pausePicture,
                           sf::Clock startClock)
    : sheetTexture(menuSheet), pauseTexture(pausePicture),
      stage(std::make_unique<BackgroundManager>()) {
    crowdCheering = false;
    buildHud();
    loadRoster();
    // Both have been loading on other cores; the intro is timed from here, so it starts whole.
    finishSheetLoads();
    // Construction blocks here until every bank is ready, so the load time includes the sounds.
    soundBanks.waitUntilLoaded();
    loadSeconds = startClock.getElapsedTime().asSeconds();
    std::cout << "INFO: Game loaded in " << loadSeconds << "s!" << std::endl;
}

void FightManager::prefetchSheets() {
    prefetchRosterSheets();
    prefetchBloodSheet();
}

void FightManager::loadRoster() {
    std::cout << "[*] Loading character textures..." << std::endl;
    for (std::size_t slot = 0; slot < roster.size(); ++slot) {
        roster[slot] = rosterEntries[slot].build();
        std::cout << rosterEntries[slot].logLine << std::endl;
    }
    std::cout << "[+++++++] All characters loaded succesfully!" << std::endl;
}

void FightManager::startFight(int p1CharacterId, int p2CharacterId, int stageId,
                              bool twoPlayerFight) {
    twoPlayer = twoPlayerFight;
    p1Character = p1CharacterId;
    p2Character = p2CharacterId;
    stageIndex = stageId;
    setLives();
    timer = 99;
    roundIndex = 0;
    p1Wins = 0;
    p2Wins = 0;
    fightOver = false;
    resetRoundFlags();
    crowdCheering = false;
    cameraOffset = 0.f;
    for (SpecialAttack& special : specials) {
        special.idle = true;
        special.visible = false;
        special.impact = false;
        special.frame = 0;
    }
    // An out-of-range stage id keeps the previous stage and its music playing.
    if (isStageIndex(stageIndex)) {
        stage = makeStage(stageIndex);
        playStageTrack();
    }
    // Ids without a fighter get slot 1's fighter through the fallback row.
    p1 = roster[characterInfo(p1Character).rosterSlot];
    p2 = roster[characterInfo(p2Character).rosterSlot];
    // Input stays locked until runRoundIntro clears it after the fight banner.
    p1.inputLocked = true;
    p2.inputLocked = true;
    placeFighters();
    copyLivesToFighters();
}

void FightManager::nextRound() {
    scrollDeltaX = cameraOffset;
    cameraOffset = 0.f;
    // A stale attack box must not hit before the fighters' next steps.
    p1.attackBox.setSize({0.f, 0.f});
    p2.attackBox.setSize({0.f, 0.f});
    p1.reset();
    p2.reset();
    // Placing the fighters also turns player 2 to face left again, whatever facing the last round
    // left it with.
    placeFighters();
    blinkOn = false;
    resetRoundFlags();
    if (shaking)
        stopShake();
    p1LowHealthFrames = 0;
    p2LowHealthFrames = 0;
    setLives();
    copyLivesToFighters();
    // update refreshes the round banner cell from this index on the next frame.
    ++roundIndex;
    timer = 99;
    roundFrames = 0;
    if (isStageIndex(stageIndex))
        playStageTrack();
}

// Every round, the first included, begins with its intro and no winner.
void FightManager::resetRoundFlags() {
    fightRunning = false;
    showFightBanner = showWinnerBanner = showFinishBanner = false;
    showP1LowHealth = showP2LowHealth = p1LowHealthShown = p2LowHealthShown = false;
    p1WonRound = p2WonRound = p1FinishHit = p2FinishHit = false;
    victoryDone = matchEnding = paused = false;
    showRoundBanner = true;
    fightBannerCell = 0;
    finishBannerCell = 0;
}

void FightManager::setLives() {
    p1Health = noHitMode ? 1 : 100;
    // The computer opponent keeps its full life in the no-hit mode.
    p2Health = noHitMode && twoPlayer ? 1 : 100;
}

// The fighters only need to know whether a fall leaves them lying.
void FightManager::copyLivesToFighters() {
    p1.healthCopy = std::max(p1Health, 0);
    p2.healthCopy = std::max(p2Health, 0);
}

// Both fighters at the stage's start marks, player 2 turning to face player 1.
void FightManager::placeFighters() {
    p1.position = stage->p1Start;
    p1.playerNumber = 1;
    p2.position = stage->p2Start;
    p2.playerNumber = 2;
    // Facing 0 is left; turnRequested asks the fighter to take on the new facing.
    p2.facing = 0;
    p2.turnRequested = true;
}

void FightManager::playStageTrack() const {
    // Music and cue sounds are stopped first, so the stage track always starts from the top.
    stopMusic();
    stopCueSounds();
    playMusic(stageTracks[stageIndex], true);
}
