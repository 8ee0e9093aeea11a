#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <memory>

// A special move's projectile: a launch delay with its sound, a flight across
// the stage, and impact cells played in place when it meets the opponent.
class SpecialAttack {
  public:
    SpecialAttack();

    void launch(int kind, sf::Vector2f position, bool facingRight);
    // Once per frame, right after any launch of that frame.
    void update();
    // Shows the next cell; true when the impact cells are done.
    bool animate();
    // The projectile has met the opponent.
    void strike();

    sf::RectangleShape shape;
    std::unique_ptr<sf::Texture> sheet;
    int flightCells[4] = {2, 4, 2, 2};
    int impactCells[4] = {6, 1, 4, 4};
    int direction = 1;
    int frame = 0;
    float launchTimer = 0.f;
    float stepTimer = 0.f;
    int kind = 0;
    bool idle = true;
    bool visible = false;
    bool impact = false;
    bool mirrored = false;
    float launchY = 0.f;
    sf::Vector2f flightCellSize[4];
    sf::Vector2f impactCellSize[4];

  private:
    bool pastLimit() const;
    void move();
};
