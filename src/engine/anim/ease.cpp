/*
 * Turns progress from 0 to 1 into eased progress. Each basic shape is written in its "in" form,
 * and Out and InOut derive the others from it. Evaluate and EaseNamed share one table, whose
 * positions must match the enum's values.
 */
#include "engine/anim/ease.h"

#include <array>

#include "engine/core/math.h"

namespace Engine {
namespace {

using Shape = float (*)(float);

float Linear(float t) {
    return t;
}
// Stays at the start until Evaluate returns 1 at the end, which makes a jump.
float Hold(float /*t*/) {
    return 0;
}
float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
// Dips below 0 before it rises, to about -0.09 at t = 0.5, so results can leave the range 0 to 1.
float Back(float t) {
    return t * t * (2.70158F * t - 1.70158F);
}
float Elastic(float t) {
    return std::exp2(10 * (t - 1)) * std::cos((1 - t) * 2 * kPi / 0.3F);
}

/// Parabolic hops, each twice as long and four times as high as the one before.
float Bounce(float t) {
    // The hops span 0-1, 1-3, 3-7 and 7-15, and the last is cut at its peak, 11, where the value
    // is 16/16 = 1. Outside its span a hop is negative, so the maximum picks the current one.
    const float x = t * 11;
    const auto hop = [x](float middle, float half) {
        return (half * half - (x - middle) * (x - middle)) / 16;
    };
    return std::max({hop(0.5F, 0.5F), hop(2, 1), hop(5, 2), hop(11, 4)});
}

template <Shape In>
float Out(float t) {
    return 1 - In(1 - t);
}

// Two half-size copies, the second turned around: for Quad, 0.25 gives 0.125 and 0.75 gives 0.875.
template <Shape In>
float InOut(float t) {
    return t < 0.5F ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

struct NamedShape {
    std::string_view name;
    Shape shape;
};

/// In the order of `Ease`.
constexpr std::array<NamedShape, 15> kShapes{{
    {"Linear", Linear},
    {"Step", Hold},
    {"InSine", Sine},
    {"OutSine", Out<Sine>},
    {"InOutSine", InOut<Sine>},
    {"InQuad", Quad},
    {"OutQuad", Out<Quad>},
    {"InOutQuad", InOut<Quad>},
    {"InCubic", Cubic},
    {"OutCubic", Out<Cubic>},
    {"InOutCubic", InOut<Cubic>},
    {"InBack", Back},
    {"OutBack", Out<Back>},
    {"OutBounce", Out<Bounce>},
    {"OutElastic", Out<Elastic>},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact whatever the shape; Elastic alone would give about -0.0005 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return kShapes.at(static_cast<std::size_t>(ease)).shape(t);
}

std::optional<Ease> EaseNamed(std::string_view name) {
    const auto* found = std::ranges::find(kShapes, name, &NamedShape::name);
    if (found == kShapes.end()) return std::nullopt;
    return static_cast<Ease>(found - kShapes.begin());
}

}  // namespace Engine
