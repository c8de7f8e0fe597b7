/*
 * Moves a content node behind its parent by writing the node's `anchoredPosition`. Drags and the
 * wheel move it as their events arrive; `LateUpdate` measures the speed of a drag, and once it is
 * released hands that speed to `Coast`, which lets it die away or springs the content back. Bounds
 * are judged in the viewport's space, where `Measure` takes both rectangles and `Correction` tells
 * how far the content is out. `LateUpdate` then compares the geometry with the last one it kept,
 * and tells listeners only of a difference.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/layout.h"

namespace Engine {
namespace {

/// Scrolling goes on while the game is paused.
constexpr auto kStep = static_cast<float>(kTick.count());
/// The share of a fling's speed that is left after a second.
constexpr float kSpeedKept = 0.135F;
constexpr float kRestSpeed = 5;
/// Of the critically damped spring that brings the content back, in radians a second.
constexpr float kSpringRate = 20;
/// How fast the measured speed follows the pointer, as a share a frame.
constexpr float kSpeedSmoothing = 0.35F;
/// Distances below this are rounding.
constexpr float kSlack = 0.01F;

/// How far content follows a pointer that is `excess` past the edge: ever less, and never a whole `span`.
float Stretch(float excess, float span) {
    // With a span of 100, an excess of 100 gives about 33 and one of 1000 about 83. The slack
    // keeps the divisor above zero when both are 0.
    return excess * span / (std::abs(excess) + 2 * span + kSlack);
}

}  // namespace

REGISTER_COMPONENT(ScrollView);

Vec2 ScrollView::Geometry::Correction(Vec2 shift) const {
    // `Measure` makes the content at least as large as the view, so a real gap can open on one
    // side only. With a view of 0 to 100 and content of 0 to 300, a shift of 20 gives -20, and one
    // of -220 gives 20.
    Vec2 correction;
    for (const Axis axis : kAxes) {
        const float gapBefore = Along(content.min + shift - view.min, axis);
        const float gapAfter = Along(view.max - content.max - shift, axis);
        Along(correction, axis) = gapBefore > kSlack ? -gapBefore : gapAfter > kSlack ? gapAfter : 0;
    }
    return correction;
}

ScrollView::Geometry ScrollView::Measure() const {
    const Rect view = Viewport()->LocalRect();
    Rect bounds = content->LocalToParent(view).Bounds(content->LocalRect(view));
    for (const Axis axis : kAxes) {
        // Content smaller than the view is treated as if it filled it, so it has one resting
        // place, set by its pivot. At a height of 40 in a view of 100 with the pivot at 1, all 60
        // spare units go below, and the content rests against the top.
        const float spare = std::max(0.0F, Along(view.Size() - bounds.Size(), axis));
        const float pivot = std::clamp(Along(content->pivot, axis), 0.0F, 1.0F);
        Along(bounds.min, axis) -= spare * pivot;
        Along(bounds.max, axis) += spare * (1 - pivot);
    }
    return {view, bounds};
}

Vec2 ScrollView::NormalizedPosition() const {
    const Geometry geometry = Measure();
    Vec2 position;
    for (const Axis axis : kAxes) {
        const float range = Along(geometry.Overflow(), axis);
        // An axis without overflow is skipped, which also avoids a division by zero. The result is
        // not clamped: stretched content reads below 0 or above 1.
        if (range > kSlack)
            Along(position, axis) = Along(geometry.view.min - geometry.content.min, axis) / range;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    // What was added in this frame counts.
    RebuildLayout(content);
    const Geometry geometry = Measure();
    // With an overflow of 200 and the content's edge at -50, position 0.5 gives a shift of -50 and
    // puts the edge at -100. Only the chosen axis is applied.
    const Vec2 shift = geometry.view.min - geometry.content.min - geometry.Overflow() * position;
    Along(content->anchoredPosition, axis) += Along(shift, axis);
    Along(velocity, axis) = 0;
}

void ScrollView::ClampToBounds() {
    content->anchoredPosition += Measure().Correction();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragging_ = true;
    grip_.reset();
    StopMovement();
    // This first call takes the grip and moves nothing. Naming the class keeps an override of
    // `OnDrag` from being run here.
    if (content) ScrollView::OnDrag(event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !content) return;
    const std::optional<Vec2> pointer = Viewport()->WorldToLocal(event.position);
    // Dropping the grip makes the next event after the tween take hold where the content then is,
    // without a jump.
    if (!pointer || content->IsTweening()) return grip_.reset();
    if (!grip_) grip_ = {*pointer, content->anchoredPosition};
    // Merely taking hold must not snap content that is still on its way back.
    if (*pointer == grip_->pointer && content->anchoredPosition == grip_->content) return;

    const Geometry geometry = Measure();
    // Reckoned from the grip and not from the last event, so stretching does not build up, and a
    // pointer that returns to its start brings the content back too.
    const Vec2 wanted = grip_->content + *pointer - grip_->pointer;
    const Vec2 correction =
        movement == Movement::Unrestricted ? Vec2{} : geometry.Correction(wanted - content->anchoredPosition);
    for (const Axis axis : kAxes) {
        if (!Scrolls(axis)) continue;
        // Content that fits has nothing more to show, and stays still.
        const bool stretches = movement == Movement::Elastic && Along(geometry.Overflow(), axis) > kSlack;
        // `wanted + correction` lies on the edge, and the negated correction is how far the
        // pointer has pulled past it.
        const float stretch =
            stretches ? Stretch(-Along(correction, axis), Along(geometry.view.Size(), axis)) : 0;
        Along(content->anchoredPosition, axis) = Along(wanted + correction, axis) + stretch;
    }
}

void ScrollView::OnEndDrag(const PointerEvent& /*event*/) {
    dragging_ = false;
}

void ScrollView::OnWheel(const PointerEvent& event) {
    const Axis axis = vertical ? Axis::Vertical : Axis::Horizontal;
    if (!content || !Scrolls(axis) || dragging_ || content->IsTweening()) return;
    // A positive turn moves the content down, or right if only the horizontal axis scrolls. The
    // correction then cuts the step at the edge, even for `Elastic`: 20 units short of it, a step
    // of 60 becomes 20.
    Vec2 shift = Vec2{1, -1} * (event.wheel * wheelStep);
    if (movement != Movement::Unrestricted) shift += Measure().Correction(shift);
    Along(content->anchoredPosition, axis) += Along(shift, axis);
    StopMovement();
}

void ScrollView::OnDisable() {
    // Left set, this would keep `LateUpdate` from coasting and `OnWheel` from answering.
    dragging_ = false;
    StopMovement();
}

void ScrollView::Coast(Axis axis, const Geometry& geometry) {
    float& speed = Along(velocity, axis);
    float& position = Along(content->anchoredPosition, axis);
    const float excess = movement == Movement::Unrestricted ? 0 : -Along(geometry.Correction(), axis);
    if (excess != 0) {
        // The exact solution of a critically damped spring over one step, not an approximation, so
        // it stays stable however stiff the spring.
        const float push = (speed + kSpringRate * excess) * kStep;
        const float decay = std::exp(-kSpringRate * kStep);
        float remaining = (excess + push) * decay;
        speed = (speed - kSpringRate * push) * decay;
        // Content that would cross the edge, or is within 0.1 units of it, lands on it and stops.
        if (remaining * excess <= 0 || std::abs(remaining) < 10 * kSlack) remaining = speed = 0;
        position += remaining - excess;
        return;
    }
    speed *= std::pow(kSpeedKept, kStep);
    if (!inertia || std::abs(speed) < kRestSpeed) speed = 0;
    // `speed` refers into `velocity`, so this looks ahead with the slowed speed. `Elastic` content
    // may pass the edge here, and the spring takes over in the next update.
    const float correction =
        movement == Movement::Clamped ? Along(geometry.Correction(velocity * kStep), axis) : 0;
    position += speed * kStep + correction;
    if (correction != 0) speed = 0;
}

void ScrollView::LateUpdate() {
    if (!content) return;
    Geometry geometry = Measure();
    if (dragging_) {
        // A pointer held still lets the speed fade to 0.65 of itself each frame, so a pause before
        // letting go leaves hardly any fling.
        if (inertia)
            velocity = Lerp(velocity, (content->anchoredPosition - lastPosition_) / kStep, kSpeedSmoothing);
    } else if (velocity != Vec2{} || geometry.Correction() != Vec2{}) {
        if (content->IsTweening()) {
            StopMovement();
        } else {
            for (const Axis axis : kAxes)
                Scrolls(axis) ? Coast(axis, geometry) : void(Along(velocity, axis) = 0);
            geometry = Measure();
        }
    }
    // Kept up to date outside drags too, so that the first frame of a drag measures only its own
    // movement.
    lastPosition_ = content->anchoredPosition;
    if (std::exchange(lastGeometry_, geometry) == geometry) return;
    OnScrolled();
    onValueChanged(NormalizedPosition());
}

void ScrollView::Load(Fields& fields) {
    content = GetNode().Find("Viewport/Content");
    fields.Read("content", content);
    fields.Read("horizontal", horizontal);
    fields.Read("vertical", vertical);
    using enum Movement;
    fields.Read("movement", movement,
                {{"Elastic", Elastic}, {"Clamped", Clamped}, {"Unrestricted", Unrestricted}});
    fields.Read("inertia", inertia);
    fields.Read("wheelStep", wheelStep);
}

}  // namespace Engine
