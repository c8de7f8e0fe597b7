// Axes and alignments, shared by text, layout and scrolling.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace Engine {

class Fields;

enum class Axis { Horizontal, Vertical };
inline constexpr std::array kAxes{Axis::Horizontal, Axis::Vertical};

constexpr Axis Across(Axis axis) {
    return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}
constexpr float& Along(Vec2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}
constexpr float Along(const Vec2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

enum class Align { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

/// The share of the spare room that goes to the left of a thing, and above it.
constexpr Vec2 LeadingShare(Align align) {
    const int cell = static_cast<int>(align);
    return Vec2{cell % 3, cell / 3} / 2;
}

void ReadAxis(Fields& fields, std::string_view name, Axis& axis);
void ReadAlign(Fields& fields, std::string_view name, Align& align);

}  // namespace Engine
