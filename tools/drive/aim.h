// Where a pointer must go down for a node to get the press, by the real hit test; or why there is no such
// place.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace Kestrune::Drive {

enum class Gesture {
    Press,
    Drag,
    /// A drag that starts away from the middle, so that it can go round it.
    Turn,
    /// Anything at or below the node will do.
    Point,
};

/// `Required` holds a level's scene to the rules of the screen: a target is at least 70 pixels across, and
/// can be reached clear of the interface around the edges.
enum class Fairness { Ignored, Required };

struct Aim {
    /// Empty if it cannot be reached now.
    Engine::Ref<Engine::Node> node;
    Engine::Vec2 point;
    std::string whyNot;
};

/// At the first node with this path that can be reached, as near to its middle as possible.
Aim AimAt(std::string_view path, Gesture gesture, Fairness fairness);
Aim AimAt(Engine::Node& node, Gesture gesture, Fairness fairness);

}  // namespace Kestrune::Drive
