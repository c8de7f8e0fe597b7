/*
 * Turns gestures into pointer events posted to the game's runtime, one frame after another.
 * `Press` only posts its event and leaves the frame to what follows, while `Send`, and so `MoveTo`
 * and `Release`, posts and then ticks. `position_` is where the pointer was last put, and
 * `Release` lifts it there, so a gesture has to begin with `Press`.
 */
#include "drive/hand.h"

#include <fmt/core.h>

#include "drive/script.h"
#include "engine/ui/event_system.h"

namespace Kestrune::Drive {

using namespace Engine;
using Kind = InputEvent::Kind;

namespace {

// At least one, so that a drag of length 0 still makes a move and never divides by zero.
int TicksIn(Seconds length) {
    return std::max(1, static_cast<int>(std::lround(length / kTick)));
}

// False once the node is gone or hidden, or input is disabled. A node with its own `DragHandler`
// must also be the one that a press on it would drag.
bool IsStillDraggable(const Ref<Node>& node) {
    return node && node->IsActiveInHierarchy() && EventSystem::Current().IsEnabled() &&
           (!node->Peek<DragHandler>() || PressTargets::Of(node).drag == node);
}

}  // namespace

void Hand::Wait(Seconds length) {
    // A length of 0 passes no frame, which is how `Hold` gets down and up into one.
    for (Seconds waited{}; !HasReached(waited, length); waited += kTick) game_.Tick();
}

void Hand::Send(InputEvent event) {
    game_.GetRuntime().Post(std::move(event));
    game_.Tick();
}

void Hand::Press(Vec2 point) {
    position_ = point;
    game_.GetRuntime().Post({Kind::PointerDown, kMousePointer, position_});
}

void Hand::MoveTo(Vec2 point) {
    position_ = {std::clamp(point.x, kScreenRect.min.x, kScreenRect.max.x),
                 std::clamp(point.y, kScreenRect.min.y, kScreenRect.max.y)};
    Send({Kind::PointerMove, kMousePointer, position_});
}

void Hand::Release() {
    Send({Kind::PointerUp, kMousePointer, position_});
}

void Hand::Hold(Vec2 point, Seconds length) {
    Press(point);
    Wait(length);
    Release();
}

void Hand::Drag(Vec2 from, Vec2 to, Seconds length) {
    Press(from);
    game_.Tick();
    const int steps = TicksIn(length);
    // Starts at 1 because the press already lies at `from`: 4 steps move to 25, 50, 75 and 100 %
    // of the way, so the pointer is on `to` before it is lifted.
    for (int step = 1; step <= steps; ++step)
        MoveTo(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    Release();
}

void Hand::DragUntil(Vec2 from, const Ref<Node>& node, Vec2 goal, Seconds length) {
    constexpr int kCorrections = 30;
    constexpr float kClose = 0.1F;
    constexpr float kTooFar = 2;
    // `goal` is in the parent's space but the pointer is in world space, hence the conversion. It
    // is worked out anew at each call, since the node moves in between.
    const auto remaining = [&] {
        return node->Parent()->LocalToWorld().Direction(goal - node->anchoredPosition);
    };

    Press(from);
    game_.Tick();
    if (IsStillDraggable(node)) {
        // One unit past the threshold, so that the drag begins even if the goal is nearer than
        // that. A node already on its goal has no heading, and goes right rather than divide by
        // zero.
        const Vec2 heading = remaining().Length() > 0 ? remaining() / remaining().Length() : Vec2{1, 0};
        MoveTo(from + heading * (kDragThreshold + 1));
    }
    // A node need not keep pace with the pointer, so the last steps each close only half of what is left.
    for (int steps = TicksIn(length); steps > -kCorrections && IsStillDraggable(node); --steps) {
        if (remaining().Length() < kClose) break;
        // With 12 units left and 4 steps, a node that keeps pace moves 3, 3 and 3, then 1.5, and
        // so on by halves.
        MoveTo(position_ + remaining() / static_cast<float>(std::max(steps, 2)));
    }
    // Measured before the release, which may let the game move the node or take it away. A node
    // that can no longer be dragged does not count as stopping short.
    const bool stoppedShort = IsStillDraggable(node) && remaining().Length() > kTooFar;
    const Vec2 reached = node ? node->anchoredPosition : goal;
    Release();
    if (stoppedShort) {
        throw StepError(fmt::format("it got no further than {:.0f} {:.0f}, with the pointer at {:.0f} {:.0f}",
                                    reached.x, reached.y, position_.x, position_.y));
    }
}

void Hand::Circle(Vec2 from, Vec2 centre, float degrees) {
    constexpr float kDegreesPerStep = 5;
    Press(from);
    game_.Tick();
    // Rounded up: 90 degrees take 18 steps of 5, and 92 take 19 slightly smaller ones. Each point
    // is turned from the start, not from the last point, so rounding does not add up.
    const int steps = static_cast<int>(std::ceil(std::abs(degrees) / kDegreesPerStep));
    for (int step = 1; step <= steps; ++step) {
        MoveTo(Affine::Of(centre, degrees * static_cast<float>(step) / static_cast<float>(steps), {1, 1}) *
               (from - centre));
    }
    Release();
}

void Hand::Wheel(Vec2 point, int notches) {
    for (int left = std::abs(notches); left > 0; --left) {
        Send({.kind = Kind::Wheel, .position = point, .wheel = notches > 0 ? 1.0F : -1.0F});
    }
}

}  // namespace Kestrune::Drive
