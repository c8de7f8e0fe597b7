/*
 * Steps a 64-bit state and scrambles it into numbers, so the seed fixes the sequence.
 */
#include "engine/core/random.h"

namespace Engine {

double Random::Value() {
    // SplitMix64.
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    // The top 53 bits fit a double exactly, which keeps the result below 1.
    return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
}

int Random::Range(int low, int high) {
    // An empty range leaves the state unadvanced.
    if (high <= low) return low;
    return static_cast<int>(low + static_cast<std::int64_t>(Value() * (static_cast<double>(high) - low)));
}

float Random::Range(float low, float high) {
    return low + static_cast<float>(Value()) * (high - low);
}

}  // namespace Engine
