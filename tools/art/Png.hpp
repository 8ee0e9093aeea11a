#pragma once

#include "tools/art/Canvas.hpp"

#include <string>

// Writes the canvas as an 8-bit RGBA PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Canvas& canvas);
