#pragma once

#include <SFML/Graphics/Image.hpp>
#include <string>

// A whole PNG into an image, with the same pixels as sf::Image::loadFromFile, several times
// faster. False, with the image empty and why in `failure`, when the file is missing, is
// not a PNG or is refused. Nothing here prints.
bool decodePng(const std::string& path, sf::Image& image, std::string* failure = nullptr);
