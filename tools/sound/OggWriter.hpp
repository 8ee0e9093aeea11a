#pragma once

#include "tools/sound/Dsp.hpp"

#include <string>

// Encodes the clip as Ogg Vorbis at sampleRate. The stream serial number is
// given, not drawn, so that the same clip always makes the same bytes.
bool writeOgg(const std::string& path, const Clip& clip, int serial);
