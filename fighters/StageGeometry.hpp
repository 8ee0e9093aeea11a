#pragma once

#include <SFML/System/Vector2.hpp>

// Stage geometry, written by the stage constructors (view units).
extern int floorY;
extern int fighterLimitLeft;
extern int fighterLimitRight;
extern int cameraLimitLeft;
extern int cameraLimitRight;

// World scroll of the current round, and the part not yet applied to the layers.
extern float cameraOffset;
extern float scrollDeltaX;
extern float scrollDeltaY;

// Each fighter's position after its last step, read by the other fighter.
extern sf::Vector2f p1Position;
extern sf::Vector2f p2Position;

// Shift that one fighter's world scroll imposes on the other at its next step.
extern sf::Vector2f p1PendingShift;
extern sf::Vector2f p2PendingShift;
