#pragma once

// The HUD shapes of the fight, in drawing order.
enum HudPiece {
    HudP1BarFrame = 0,
    HudP2BarFrame,
    HudP1Health,
    HudP2Health,
    HudP1Name,
    HudP2Name,
    HudP1Win1,
    HudP1Win2,
    HudP2Win1,
    HudP2Win2,
    HudRoundBanner,
    HudP1LowHealth,
    HudP2LowHealth,
    HudTimerTens,
    HudTimerUnits,
    HudFightBanner,
    HudFinishBanner,
    HudWinnerBanner,
    HudPieceCount
};
