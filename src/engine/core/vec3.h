// A point in space: the plane of the screen, and z into it.
#pragma once

#include "engine/core/math.h"

namespace Engine {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vec3 Of(Vec2 plane, float depth) { return {plane.x, plane.y, depth}; }

    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr float Dot(Vec3 other) const { return x * other.x + y * other.y + z * other.z; }
    float Length() const { return std::hypot(x, y, z); }
};

}  // namespace Engine
