/*
 * Resolves contact between the two fighters and their specials once per frame: melee hits, walking
 * pushes and projectile hits, in that fixed order. Both kinds of hit end in applyHit, which either
 * turns into a block or applies the hit rule of the attack state: damage, reaction state,
 * knock-back, voice, hit sound, blood and crowd lines. Blood is spread over the three BloodEffect
 * slots by one roll from 0 to 9, compared with each splash's threshold. When the match is decided,
 * a hit can also mark the finishing blow.
 */
#include "fight/CharacterTable.hpp"
#include "fight/FightManager.hpp"
#include "fighters/FighterState.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

bool boxesMeet(const sf::Shape& a, const sf::Shape& b) {
    return a.getGlobalBounds().intersects(b.getGlobalBounds());
}

// A special hurts only while it is shown, launched and not yet in its impact phase.
bool flying(const SpecialAttack& special) {
    return special.visible && !special.idle && !special.impact;
}

// The push of a walker, in the direction the walker faces.
float pushStep(const Fighter& walker) {
    // A facing of 1 pushes 15 pixels to the right; any other facing pushes 15 to the left.
    return walker.facing == 1 ? 15.f : -15.f;
}

// Blood splashes by effect index, placed from the defender's top-left corner.
struct Splash {
    int kind;
    sf::Vector2f offset;
    int rollAbove; // the splash needs a roll above this
};

// The roll runs from 0 to 9. With a roll of 5, splashes 0 and 1 start (5 > 2 and 5 > 3) but splash
// 2 does not, because it needs 8 or 9.
const Splash standardFacingLeft[3] = {
    {0, {423.f, 135.f}, 2}, {3, {485.f, 415.f}, 3}, {3, {550.f, 440.f}, 7}};
const Splash standardFacingRight[3] = {
    {1, {45.f, 75.f}, 2}, {3, {0.f, 413.f}, 3}, {3, {-40.f, 442.f}, 7}};
const Splash lowKickSplashes[3] = {
    {2, {423.f, 135.f}, 2}, {3, {485.f, 415.f}, 3}, {3, {600.f, 440.f}, 7}};

void playHurtVoice(int voice, int characterId) {
    static void (*const voices[])(int) = {playHurtVoice1, playHurtVoice2, playHurtVoice3,
                                          playHurtVoice4};
    // Zero or a negative voice plays nothing. Voices above 4 are out of the table's range.
    if (voice > 0)
        voices[voice - 1](characterId);
}

void playHitSound(const HitRule& rule, bool attackerIsPlayer1, int attackerCharacter, int roll) {
    switch (rule.soundRule) {
    case HitSoundNone:
        break;
    case HitSoundSlot:
        playSound(BankHits, rule.hitSound);
        break;
    case HitSoundRolledByPlayer1:
        // When player 1 attacks, rolls 0 to 5 (six chances in ten) swap in slot 7. Player 2 always
        // gets the rule's own sound.
        playSound(BankHits, attackerIsPlayer1 && roll <= 5 ? 7 : rule.hitSound);
        break;
    case HitSoundAttackerSpecial:
        playSoundRef(characterInfo(attackerCharacter).specialHitSound);
        break;
    }
}

} // namespace

// Player 1's melee test runs first, so when both land in the same frame, player 1's hit can change
// player 2's state before player 2's test reads it.
void FightManager::resolveCollisions() {
    testAttack(true);
    testAttack(false);
    pushWalkers();
    testProjectile(true);
    testProjectile(false);
}

void FightManager::testAttack(bool attackerIsPlayer1) {
    const Fighter& attacker = attackerIsPlayer1 ? p1 : p2;
    const Fighter& defender = attackerIsPlayer1 ? p2 : p1;
    // The box must overlap and the attacker must still be in an attacking state. An attack box
    // alone never hits.
    if (!boxesMeet(attacker.attackBox, defender.bodyBox) || AttackStates.count(attacker.state) == 0)
        return;
    markFinishingHit(attackerIsPlayer1);
    applyHit(attacker.state, attackerIsPlayer1);
}

// Only the winner of the deciding round lands the finishing hit, once the loser is down.
void FightManager::markFinishingHit(bool attackerIsPlayer1) {
    const Side attacker = side(attackerIsPlayer1);
    // The hit counts only once the round has been over for more than five frames.
    if (matchDecided() && attacker.wonRound && roundOverFrames > 5)
        attacker.finishHit = true;
}

void FightManager::pushWalkers() {
    if (!boxesMeet(p1.bodyBox, p2.bodyBox))
        return;
    const bool p1Walks = p1.state == StateWalkForward;
    const bool p2Walks = p2.state == StateWalkForward;
    // The pushed fighter moves by the walker's step unless its checkBounds call returns true.
    if (p1Walks && !p2Walks) {
        const float s = pushStep(p1);
        if (!p2.checkBounds(-s))
            p2.position.x += s;
    } else if (p2Walks && !p1Walks) {
        const float s = pushStep(p2);
        if (!p1.checkBounds(-s))
            p1.position.x += s;
    } else if (p1Walks && p2Walks) {
        p1.position.x += pushStep(p2);
        p2.position.x += pushStep(p1);
    }
}

void FightManager::testProjectile(bool attackerIsPlayer1) {
    SpecialAttack& special = specials[attackerIsPlayer1 ? 0 : 1];
    const Fighter& defender = attackerIsPlayer1 ? p2 : p1;
    if (!boxesMeet(special.shape, defender.bodyBox) || !flying(special))
        return;
    special.strike();
    markFinishingHit(attackerIsPlayer1);
    applyHit(StateSpecial, attackerIsPlayer1);
}

void FightManager::applyHit(int attackState, bool attackerIsPlayer1) {
    const Side defender = side(!attackerIsPlayer1);
    Fighter& target = defender.fighter;
    // A crouching block stops every attack; a standing block stops only the attacks
    // standingBlockStops accepts.
    if (target.blocking && (target.crouching || standingBlockStops(attackState))) {
        blockHit(defender);
        return;
    }
    // Both are read before returnToIdle runs, so the reaction follows the posture the hit found.
    const bool crouching = target.crouching;
    const bool airborne = target.airborne;
    if (!crouching)
        target.returnToIdle();
    target.actionLocked = true;
    if (airborne)
        target.hitInAir = true;

    const HitRule& rule = hitRule(attackState);
    if (rule.shakesCamera && !shaking)
        startShake();
    // Health can drop below zero here; only the fighters' copies are clamped at zero.
    defender.health -= rule.damage;
    // Crouching takes precedence over airborne.
    const HitReaction& reaction =
        crouching ? rule.crouching : (airborne ? rule.airborne : rule.standing);
    // A negative reaction state leaves the state as it stands after returnToIdle.
    if (reaction.state >= 0)
        target.state = reaction.state;
    if (rule.knocksBack)
        target.velocity = reaction.knockBack;
    playHurtVoice(attackerIsPlayer1 ? reaction.voiceWhenPlayer1Attacks
                                    : reaction.voiceWhenPlayer2Attacks,
                  defender.character);
    const int attackerCharacter = attackerIsPlayer1 ? p1Character : p2Character;
    // Player 1's rolled sound and the blood share one roll.
    const bool rollsFirst = rule.soundRule == HitSoundRolledByPlayer1 && attackerIsPlayer1;
    int roll = rollsFirst ? std::rand() % 10 : 0;
    playHitSound(rule, attackerIsPlayer1, attackerCharacter, roll);
    if (rule.blood != BloodNone) {
        if (!rollsFirst)
            roll = std::rand() % 10;
        startBlood(target, rule.blood, roll);
    }
    // Two independent rolls: the announcer's line plays on a 9 (one in ten) and the crowd on 0 to
    // 2 (three in ten).
    if (rule.rollsCrowdLines) {
        if (std::rand() % 10 == 9)
            playSound(BankAnnouncer, LineExcellent);
        if (std::rand() % 10 < 3)
            playSound(BankArena, ArenaLoose);
    }

    // A dizzy loser waits for the finishing blow whatever hits it.
    if (p2.dizzy)
        p2.state = StateDizzy;
    else if (p1.dizzy)
        p1.state = StateDizzy;
    copyLivesToFighters();
}

void FightManager::blockHit(Side defender) {
    // A block costs one point whatever the attack.
    defender.health -= 1;
    defender.fighter.velocity = {200.f, 0.f};
    playSound(BankHits, HitBlock);
    defender.fighter.healthCopy = std::max(defender.health, 0);
}

void FightManager::startBlood(const Fighter& defender, BloodPattern pattern, int roll) {
    const bool lowKick = pattern == BloodLowKick;
    // The low kick uses one pattern for both facings; otherwise facing 0 picks the left-facing
    // offsets.
    const Splash* splashes = lowKick                ? lowKickSplashes
                             : defender.facing == 0 ? standardFacingLeft
                                                    : standardFacingRight;
    // Slot i only ever plays splash i of the chosen pattern.
    for (int i = 0; i < 3; ++i) {
        sf::Vector2f offset = splashes[i].offset;
        // The low kick's far drop lands a little closer on player 1.
        if (lowKick && i == 2 && defender.playerNumber == 1)
            offset.x = 580.f;
        // A splash still running is not restarted.
        if (roll > splashes[i].rollAbove && blood[i].finished)
            blood[i].start(splashes[i].kind, defender.position + offset);
    }
}
