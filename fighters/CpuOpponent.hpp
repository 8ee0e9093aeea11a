#pragma once

#include "sound/Settings.hpp"

// The computer opponent's plan, kept in Fighter::cpuMode.
enum CpuMode {
    CpuModeIdle = 0,
    CpuModeApproach = 1,
    CpuModeRetreat = 2,
    CpuModeAttack = 3,
    CpuModeVaultLeftEdge = 4,
    CpuModeVaultRightEdge = 5,
    CpuModeDefend = 6,
    CpuModeDuck = 7,
    CpuModeFollowUp = 8,
    CpuModeEvade = 9
};

// Percent chance, by difficulty, that the computer blocks, ducks, evades or
// attacks at close range.
inline constexpr int cpuSkillChance[] = {45, 80, 95};
