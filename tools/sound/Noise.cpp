/*
 * Draws 2^20 floats in [-1, 1] from rand once into a static table; each read takes the index
 * modulo that size, after fillNoiseTable has run.
 */
#include "tools/sound/Noise.hpp"

#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t tableSize = std::size_t{1} << 20;

std::vector<float>& table() {
    static std::vector<float> values;
    return values;
}

} // namespace

void fillNoiseTable(unsigned seed) {
    std::srand(seed);
    std::vector<float>& values = table();
    values.resize(tableSize);
    for (float& value : values)
        value = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.f - 1.f;
}

float noiseAt(std::size_t index) {
    return table()[index % tableSize];
}

int pickAt(std::size_t index, int count) {
    const int picked = static_cast<int>((noiseAt(index) + 1.f) * 0.5f * static_cast<float>(count));
    // A value of exactly 1 would give count, so it is clamped.
    return picked < count ? picked : count - 1;
}
