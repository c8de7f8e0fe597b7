// Game time. Logic runs in ticks of a sixtieth of a second whatever the display does.
#pragma once

#include <chrono>

namespace Engine {

using Seconds = std::chrono::duration<double>;
using namespace std::chrono_literals;

inline constexpr int kTicksPerSecond = 60;
inline constexpr Seconds kTick{1.0 / kTicksPerSecond};

/// Whether `elapsed` has reached `due`. Sums of ticks and float lengths round, and must not cost a frame.
constexpr bool HasReached(Seconds elapsed, Seconds due) {
    return elapsed + Seconds{1e-5} >= due;
}

}  // namespace Engine
