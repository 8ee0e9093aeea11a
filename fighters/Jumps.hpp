#pragma once

#include "fighters/Fighter.hpp"

// Jump speeds in units per nominal second; a negative x leaps forward.
constexpr float JumpSpeedUp = 1000.f;
constexpr float JumpSpeedForward = -500.f;
constexpr float JumpSpeedBack = 500.f;

// Puts the fighter in the air in a jump state, without a sound.
void leaveGround(Fighter& fighter, int state, float velocityX);

// The fighter's own jump voice, male or female.
void playJumpVoice(const Fighter& fighter);

// A diagonal jump with its voice and the whoosh after it.
void jumpDiagonally(Fighter& fighter, float velocityX);
