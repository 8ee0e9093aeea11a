#pragma once

#include <cstddef>

// Every random choice of the generator reads this one table. It is filled from
// rand once, before the worker threads start, so each sound comes out the same
// on every run whatever the order in which the threads render.
void fillNoiseTable(unsigned seed);

// A value in [-1, 1]; any index is valid, the table repeats.
float noiseAt(std::size_t index);

// A whole number in [0, count).
int pickAt(std::size_t index, int count);
