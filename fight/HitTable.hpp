#pragma once

#include <SFML/System/Vector2.hpp>

// How a defender in one posture reacts to one attack.
struct HitReaction {
    int state; // negative: the state is left as it is
    sf::Vector2f knockBack;
    int voiceWhenPlayer1Attacks; // playHurtVoiceN with the defender's id; 0: none
    int voiceWhenPlayer2Attacks;
};

enum HitSoundRule {
    HitSoundNone,
    HitSoundSlot,            // the row's slot of the hit bank
    HitSoundRolledByPlayer1, // player 1 rolls for slot 8 or 7, player 2 always plays slot 8
    HitSoundAttackerSpecial  // the attacker's own special impact sound
};

enum BloodPattern { BloodNone, BloodStandard, BloodLowKick };

struct HitRule {
    int states[3]; // the attack states of the row, padded with -1
    int damage;
    HitReaction crouching;
    HitReaction airborne;
    HitReaction standing;
    HitSoundRule soundRule;
    int hitSound;
    BloodPattern blood;
    bool shakesCamera;
    bool rollsCrowdLines; // the announcer's praise and the crowd's jeer
    bool knocksBack;      // false: the defender keeps its velocity
};

// The row for an attack state; states without a row only lock the defender.
const HitRule& hitRule(int attackState);

// Blocking: standing stops everything but the low attacks; crouching stops all.
bool standingBlockStops(int attackState);
