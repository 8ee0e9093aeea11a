/*
 * Checks the start values of the key bindings and game options, and that each controls-screen row,
 * read or written through keyBinding, reaches its own global. A table pairs each row with the
 * global it should alias and that global's start key. Both tests walk that table in order, and the
 * write test puts every start key back so that later tests still see the defaults.
 */
#include "sound/Settings.hpp"

#include <gtest/gtest.h>

namespace {

// One controls-screen row: its index, the global that keyBinding for that row must alias, and the
// key that global starts with.
struct BindingCase {
    int row;
    int* global;
    sf::Keyboard::Key start;
};

const BindingCase bindings[BindingCount] = {
    {BindP1Back, &p1BackKey, sf::Keyboard::A},
    {BindP1Forward, &p1ForwardKey, sf::Keyboard::D},
    {BindP1Jump, &p1JumpKey, sf::Keyboard::W},
    {BindP1Crouch, &p1CrouchKey, sf::Keyboard::S},
    {BindP1Block, &p1BlockKey, sf::Keyboard::T},
    {BindP1Punch, &p1PunchKey, sf::Keyboard::F},
    {BindP1MultiPunch, &p1MultiPunchKey, sf::Keyboard::G},
    {BindP1Kick, &p1KickKey, sf::Keyboard::H},
    {BindP2Back, &p2BackKey, sf::Keyboard::Left},
    {BindP2Forward, &p2ForwardKey, sf::Keyboard::Right},
    {BindP2Jump, &p2JumpKey, sf::Keyboard::Up},
    {BindP2Crouch, &p2CrouchKey, sf::Keyboard::Down},
    {BindP2Block, &p2BlockKey, sf::Keyboard::I},
    {BindP2Punch, &p2PunchKey, sf::Keyboard::J},
    {BindP2MultiPunch, &p2MultiPunchKey, sf::Keyboard::K},
    {BindP2Kick, &p2KickKey, sf::Keyboard::L},
};

} // namespace

TEST(Settings, StartValues) {
    for (const BindingCase& b : bindings) {
        // The pointer difference is the entry's index in the table, so the entries must be listed
        // in row order, from 0 up to BindingCount - 1.
        EXPECT_EQ(b.row, &b - bindings) << "rows follow the controls screen";
        EXPECT_EQ(*b.global, b.start) << "row " << b.row;
        EXPECT_EQ(keyBinding(b.row), b.start) << "row " << b.row;
    }
    EXPECT_EQ(p1FacingBackKey, sf::Keyboard::A);
    EXPECT_EQ(p1FacingForwardKey, sf::Keyboard::D);
    EXPECT_EQ(p2FacingBackKey, sf::Keyboard::Left);
    EXPECT_EQ(p2FacingForwardKey, sf::Keyboard::Right);
    EXPECT_EQ(difficulty, DifficultyNormal);
    EXPECT_FALSE(noBlockMode);
    EXPECT_FALSE(noHitMode);
}

TEST(Settings, ARowWritesItsOwnBinding) {
    for (const BindingCase& b : bindings) {
        keyBinding(b.row) = sf::Keyboard::Z;
        EXPECT_EQ(*b.global, sf::Keyboard::Z) << "row " << b.row;
        // Restores the start key, because the globals outlive this test and StartValues expects
        // the defaults.
        keyBinding(b.row) = b.start;
    }
}
