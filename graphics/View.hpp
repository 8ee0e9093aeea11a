#pragma once

#include <SFML/Graphics/View.hpp>

// The one view, 1024 by 768 units; the fight shakes its centre.
extern sf::View cameraView;

// Letterboxes or pillarboxes the view's viewport so the 4:3 picture keeps its shape.
sf::View computeLetterboxView(sf::View view, int windowWidth, int windowHeight);
