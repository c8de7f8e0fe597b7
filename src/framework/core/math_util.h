// Points on Bézier curves.
#pragma once

#include <vector>

#include "engine/core/vec3.h"

namespace Kestrune::MathUtil {

constexpr Engine::Vec3 Bezier2(Engine::Vec3 startPos, Engine::Vec3 controlPos, Engine::Vec3 endPos, float t) {
    const float rest = 1 - t;
    return startPos * (rest * rest) + controlPos * (2 * t * rest) + endPos * (t * t);
}

constexpr Engine::Vec3 Bezier3(Engine::Vec3 startPos, Engine::Vec3 controlPos1, Engine::Vec3 controlPos2,
                               Engine::Vec3 endPos, float t) {
    return Bezier2(startPos, controlPos1, controlPos2, t) * (1 - t) +
           Bezier2(controlPos1, controlPos2, endPos, t) * t;
}

/// The curve at 1/count, 2/count and so on: without the start, and with the end only if `count` is whole.
inline std::vector<Engine::Vec3> Bezier2Path(Engine::Vec3 startPos, Engine::Vec3 controlPos,
                                             Engine::Vec3 endPos, float count) {
    std::vector<Engine::Vec3> path;
    for (int step = 1; static_cast<float>(step) <= count; ++step) {
        path.push_back(Bezier2(startPos, controlPos, endPos, static_cast<float>(step) / count));
    }
    return path;
}

}  // namespace Kestrune::MathUtil
