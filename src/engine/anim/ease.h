// Easing curves, shared by tweens and keyframes.
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    Step,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

/// Maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

std::optional<Ease> EaseNamed(std::string_view name);

}  // namespace Engine
