#pragma once

#include "tools/sound/Music.hpp"

// The score of each music track and intro cue, by its slot number.
const Song& musicTrackSong(int track);
const Song& musicCueSong(int cue);
