#pragma once

#include <SFML/Graphics/Image.hpp>
#include <string>

// SFML reads the kinds of picture that are not PNGs, and allocates what their header claims
// before it reads a pixel. So before a file goes to SFML, its header's size is read here:
// true, with the size, for a BMP, TGA, GIF, JPEG or PSD file whose claim the limits and the
// file's own length allow; false, with why in `failure`, for any other. A missing file is
// left to SFML, which says so in its own words.
bool otherPictureFits(const std::string& path, std::string& failure);

// Reads a file that is not a PNG through SFML once its header allows it; prints SFML's
// message, or ours in SFML's form, for one that cannot be read.
bool loadOtherPicture(sf::Image& image, const std::string& path);
