/*
 * Holds the game's key bindings, difficulty and no-block and no-hit switches as globals with their
 * start-up values, and lets the controls screen reach each binding by its row number through one
 * table.
 */
#include "sound/Settings.hpp"

int p1BackKey = sf::Keyboard::A;
int p1ForwardKey = sf::Keyboard::D;
int p1JumpKey = sf::Keyboard::W;
int p1CrouchKey = sf::Keyboard::S;
int p1BlockKey = sf::Keyboard::T;
int p1PunchKey = sf::Keyboard::F;
int p1MultiPunchKey = sf::Keyboard::G;
int p1KickKey = sf::Keyboard::H;
int p2BackKey = sf::Keyboard::Left;
int p2ForwardKey = sf::Keyboard::Right;
int p2JumpKey = sf::Keyboard::Up;
int p2CrouchKey = sf::Keyboard::Down;
int p2BlockKey = sf::Keyboard::I;
int p2PunchKey = sf::Keyboard::J;
int p2MultiPunchKey = sf::Keyboard::K;
int p2KickKey = sf::Keyboard::L;

// These start equal to the back and forward bindings above, as for fighters facing right.
int p1FacingBackKey = sf::Keyboard::A;
int p1FacingForwardKey = sf::Keyboard::D;
int p2FacingBackKey = sf::Keyboard::Left;
int p2FacingForwardKey = sf::Keyboard::Right;

int difficulty = DifficultyNormal;
bool noBlockMode = false;
bool noHitMode = false;

int& keyBinding(int binding) {
    // Entries follow the KeyBinding order, so BindP2Jump, 10, reaches p2JumpKey; binding must lie
    // from 0 to BindingCount - 1.
    static int* const bindings[BindingCount] = {
        &p1BackKey,       &p1ForwardKey, &p1JumpKey,       &p1CrouchKey,  &p1BlockKey, &p1PunchKey,
        &p1MultiPunchKey, &p1KickKey,    &p2BackKey,       &p2ForwardKey, &p2JumpKey,  &p2CrouchKey,
        &p2BlockKey,      &p2PunchKey,   &p2MultiPunchKey, &p2KickKey};
    return *bindings[binding];
}
