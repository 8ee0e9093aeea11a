#pragma once

#include <SFML/Window/Keyboard.hpp>

// The rows of the controls screen, in order.
enum KeyBinding {
    BindP1Back = 0,
    BindP1Forward,
    BindP1Jump,
    BindP1Crouch,
    BindP1Block,
    BindP1Punch,
    BindP1MultiPunch,
    BindP1Kick,
    BindP2Back,
    BindP2Forward,
    BindP2Jump,
    BindP2Crouch,
    BindP2Block,
    BindP2Punch,
    BindP2MultiPunch,
    BindP2Kick,
    BindingCount
};

enum Difficulty { DifficultyEasy = 0, DifficultyNormal = 1, DifficultyHard = 2 };

// Back and forward are named for a fighter facing right.
extern int p1BackKey;
extern int p1ForwardKey;
extern int p1JumpKey;
extern int p1CrouchKey;
extern int p1BlockKey;
extern int p1PunchKey;
extern int p1MultiPunchKey;
extern int p1KickKey;
extern int p2BackKey;
extern int p2ForwardKey;
extern int p2JumpKey;
extern int p2CrouchKey;
extern int p2BlockKey;
extern int p2PunchKey;
extern int p2MultiPunchKey;
extern int p2KickKey;

// The keys that mean back and forward for each fighter's current facing.
extern int p1FacingBackKey;
extern int p1FacingForwardKey;
extern int p2FacingBackKey;
extern int p2FacingForwardKey;

extern int difficulty;
extern bool noBlockMode;
extern bool noHitMode;

// The binding of a controls-screen row, for writing and reading by number.
int& keyBinding(int binding);
