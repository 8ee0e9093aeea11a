/*
 * Starts jumps. leaveGround sets the jump state, the upward speed and the airborne flag, and
 * jumpDiagonally adds the fighter's voice and then a BankHits whoosh.
 */
#include "fighters/Jumps.hpp"

#include "sound/SoundBanks.hpp"

namespace {

constexpr int HitJumpWhoosh = 10;

} // namespace

void leaveGround(Fighter& fighter, int state, float velocityX) {
    fighter.state = state;
    fighter.velocity = {velocityX, JumpSpeedUp};
    fighter.airborne = true;
}

void playJumpVoice(const Fighter& fighter) {
    if (fighter.isMale) {
        playSound(BankMale, MaleJump);
    } else {
        playSound(BankMirel, VoiceFemaleJump);
    }
}

void jumpDiagonally(Fighter& fighter, float velocityX) {
    leaveGround(fighter, StateJumpDiagonal, velocityX);
    playJumpVoice(fighter);
    playSound(BankHits, HitJumpWhoosh);
}
