#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <string>
#include <tuple>

// The rectangles the game draws from a sheet, and the one rule for what of one is kept.

// Rounding at a shape's edge can read the texels just outside what it shows, so each crop
// keeps a ring of this many of the sheet's texels around it.
constexpr int cropRing = 1;

// The rectangle that stands for the whole of a picture, whatever its size: a picture drawn
// from in many places is packed whole, and any rectangle of it drawn from its pieces.
const sf::IntRect wholePicture(0, 0, 1 << 20, 1 << 20);

// A texture rectangle turned the right way round (mirrored rectangles have negative sizes).
sf::IntRect uprightRect(const sf::IntRect& rect);

using RectKey = std::tuple<int, int, int, int>;
RectKey rectKey(const sf::IntRect& rect);
// As "left,top widthxheight", for messages.
std::string describe(const RectKey& key);

// What is drawn of an upright rectangle whose shown texels are `shown`: those within it, not
// their ring. A pixel centre on a quad's edge takes the texel on either side, and where the
// shape is flipped the fill rule takes in the quad's far edge, whose texel lies just past it:
// the ring holds both as the sheet has them, while a quad over the ring too would reach the
// next crop on the page.
sf::IntRect drawnTexels(const sf::IntRect& upright, const sf::IntRect& shown);
