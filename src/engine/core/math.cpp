/*
 * Builds, inverts and bounds maps of the plane.
 */
#include "engine/core/math.h"

namespace Engine {

Affine Affine::Of(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float radians = degrees * kPi / 180;
    const Vec2 right{std::cos(radians), std::sin(radians)};
    return {right * scale.x, Vec2{-right.y, right.x} * scale.y, position};
}

std::optional<Affine> Affine::Inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (std::abs(determinant) < 1e-12F) return std::nullopt;
    Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
    // The inverse must bring the old origin back to zero, so its own origin is the old one sent
    // through the inverted axes and negated.
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

// Adds the absolute extents of both mapped sides: a 2 by 2 square turned 45 degrees gets sides of
// about 2.83.
Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 across = xAxis * rect.Size().x;
    const Vec2 up = yAxis * rect.Size().y;
    return Rect::Around(*this * rect.Centre(),
                        {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)});
}

}  // namespace Engine
