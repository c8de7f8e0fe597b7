// A small seeded random source that gives the same numbers with every compiler.
#pragma once

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// In [0, 1).
    double Value();
    /// In [low, high); `low` when the range is empty.
    int Range(int low, int high);
    float Range(float low, float high);

private:
    std::uint64_t state_;
};

}  // namespace Engine
