// Makes a node wander between the corners of a small rectangle, passing its starting point on every leg.
#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace Kestrune {

class UIRandomMovement final : public Engine::Component {
public:
    /// Units a second.
    float moveSpeed = 2;
    // The corners, from the starting point.
    float minX = -3;
    float maxX = 3;
    float minY = -3;
    float maxY = 3;
    bool canMove = true;

    /// Leaves the node where it is, and ends all its tweens.
    void StopMove();
    void StartMove();

    void Load(Engine::Fields& fields) override;

private:
    void OnStart() override;
    void GenerateNewTargetPosition();
    void MoveTowardsTarget(Engine::Vec2 target);

    /// An anchored position, known from the first frame.
    std::optional<Engine::Vec2> startPosition_;
    int corner_ = 0;
    Engine::Tween leg_;
};

}  // namespace Kestrune
