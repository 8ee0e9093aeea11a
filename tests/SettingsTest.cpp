#include "sound/Settings.hpp"

#include <gtest/gtest.h>

TEST(Settings, StartValues) {
    const sf::Keyboard::Key expected[BindingCount] = {
        sf::Keyboard::A,    sf::Keyboard::D,     sf::Keyboard::W,  sf::Keyboard::S,
        sf::Keyboard::T,    sf::Keyboard::F,     sf::Keyboard::G,  sf::Keyboard::H,
        sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::Up, sf::Keyboard::Down,
        sf::Keyboard::I,    sf::Keyboard::J,     sf::Keyboard::K,  sf::Keyboard::L};
    for (int row = 0; row < BindingCount; ++row)
        EXPECT_EQ(keyBinding(row), expected[row]) << "row " << row;

    EXPECT_EQ(p1BackKey, sf::Keyboard::A);
    EXPECT_EQ(p1KickKey, sf::Keyboard::H);
    EXPECT_EQ(p2BackKey, sf::Keyboard::Left);
    EXPECT_EQ(p2KickKey, sf::Keyboard::L);
    EXPECT_EQ(p1FacingBackKey, sf::Keyboard::A);
    EXPECT_EQ(p1FacingForwardKey, sf::Keyboard::D);
    EXPECT_EQ(p2FacingBackKey, sf::Keyboard::Left);
    EXPECT_EQ(p2FacingForwardKey, sf::Keyboard::Right);
    EXPECT_EQ(difficulty, DifficultyNormal);
    EXPECT_FALSE(noBlockMode);
    EXPECT_FALSE(noHitMode);
}

TEST(Settings, ARowWritesItsOwnBinding) {
    int* const globals[] = {&p1BackKey,    &p1JumpKey,  &p1MultiPunchKey,
                            &p2ForwardKey, &p2BlockKey, &p2KickKey};
    const int rows[] = {BindP1Back,    BindP1Jump,  BindP1MultiPunch,
                        BindP2Forward, BindP2Block, BindP2Kick};
    for (int i = 0; i < 6; ++i) {
        const int saved = *globals[i];
        keyBinding(rows[i]) = sf::Keyboard::Z;
        EXPECT_EQ(*globals[i], sf::Keyboard::Z) << "row " << rows[i];
        keyBinding(rows[i]) = saved;
    }
}
