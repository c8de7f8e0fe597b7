// Raw input as the window or the driver reports it.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace Engine {

/// The pointer id of the mouse; fingers count from 0.
inline constexpr int kMousePointer = -1;

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, Text };

    Kind kind = Kind::PointerMove;
    int pointer = kMousePointer;
    /// In world units: reference pixels from the centre of the screen, y up.
    Vec2 position;
    /// Notches, positive away from the player.
    float wheel = 0;
    /// What was typed, or the name of a key: "A", "Backspace", "Return", "Escape".
    std::string text;
};

}  // namespace Engine
