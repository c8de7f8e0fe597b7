/*
 * Walks a node through a chain of legs, each a tween whose end starts the next, so no code runs
 * per frame. The chain stops when `StopMove` kills the tweens or when a check in
 * `GenerateNewTargetPosition` fails.
 */
#include "framework/ui/ui_random_movement.h"

#include <array>

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(UIRandomMovement);

void UIRandomMovement::OnStart() {
    startPosition_ = GetNode().anchoredPosition;
    GenerateNewTargetPosition();
}

void UIRandomMovement::StopMove() {
    GetNode().KillTweens();
    canMove = false;
    Disable();
}

void UIRandomMovement::StartMove() {
    Enable();
    canMove = true;
    GenerateNewTargetPosition();
}

void UIRandomMovement::GenerateNewTargetPosition() {
    // A `StartMove` that comes before `OnStart` has no start position and ends here; `OnStart`
    // then begins the first leg. The speed must be positive because the leg's length is divided by
    // it.
    if (!startPosition_ || !GetNode().IsActiveSelf() || !canMove || moveSpeed <= 0) return;
    const std::array<Vec2, 4> corners{{{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}};
    // Every other leg ends in the first corner.
    corner_ = corner_ == 0 ? Runtime::Current().GetRandom().Range(1, 4) : 0;
    MoveTowardsTarget(*startPosition_ + corners.at(static_cast<std::size_t>(corner_)));
}

void UIRandomMovement::MoveTowardsTarget(Vec2 target) {
    Node& node = GetNode();
    // Targets are anchored positions but the tween takes local ones. This offset converts them:
    // local 100 at anchored 20 gives 80, so anchored 23 becomes 103.
    const Vec2 anchor = node.LocalPosition() - node.anchoredPosition;
    const Seconds length{(target - node.anchoredPosition).Length() / moveSpeed};
    // `StartMove` may come in the middle of a leg, and two tweens would pull the node at once.
    leg_.Kill();
    leg_ = node.TweenLocalPath({anchor + *startPosition_, anchor + target}, length)
               .SetEase(Ease::Linear)
               .Then(this, &UIRandomMovement::GenerateNewTargetPosition);
}

void UIRandomMovement::Load(Fields& fields) {
    fields.Read("moveSpeed", moveSpeed);
    fields.Read("minX", minX);
    fields.Read("maxX", maxX);
    fields.Read("minY", minY);
    fields.Read("maxY", maxY);
    fields.Read("canMove", canMove);
}

}  // namespace Kestrune
