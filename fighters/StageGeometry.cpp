/*
 * Defines the shared stage limits, scroll amounts, fighter positions and pending shifts, each one
 * starting at zero.
 */
#include "fighters/StageGeometry.hpp"

int floorY = 0;
int fighterLimitLeft = 0;
int fighterLimitRight = 0;
int cameraLimitLeft = 0;
int cameraLimitRight = 0;

float cameraOffset = 0.f;
float scrollDeltaX = 0.f;
float scrollDeltaY = 0.f;

sf::Vector2f p1Position;
sf::Vector2f p2Position;
sf::Vector2f p1PendingShift;
sf::Vector2f p2PendingShift;
