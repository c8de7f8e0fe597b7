// Content that is dragged, flung and wheeled behind a viewport, which is the content's parent.
//
// Invariant: while a tween has the content the view leaves it alone, and afterwards eases it back into
// bounds.
#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "engine/ui/align.h"
#include "engine/ui/pointer.h"

namespace Engine {

class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    /// What a drag or a fling does at an edge.
    enum class Movement { Elastic, Clamped, Unrestricted };

    /// "Viewport/Content" unless the template names another. Put a `RectMask` on the viewport to clip it.
    Ref<Node> content;
    bool horizontal = true;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    /// Units to a notch of the wheel.
    float wheelStep = 60;
    /// In units a second.
    Vec2 velocity;
    /// Raised with the normalised position, late in a frame in which the content moved.
    Signal<Vec2> onValueChanged;

    Ref<Node> Viewport() const { return content->Parent(); }
    void StopMovement() { velocity = {}; }
    /// 0 shows the left or bottom of the content, 1 its right or top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Axis axis, float position);
    /// Brings the content within bounds at once.
    void ClampToBounds();

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
    void Load(Fields& fields) override;

protected:
    /// An override calls its base.
    void OnDisable() override;
    /// The content has moved, or it or the viewport has changed size.
    virtual void OnScrolled() {}

private:
    struct Geometry {
        Rect view;
        /// In the viewport's space, and grown about its pivot to at least the size of the view.
        Rect content;

        bool operator==(const Geometry&) const = default;
        Vec2 Overflow() const { return content.Size() - view.Size(); }
        /// The move that would bring the content within bounds after `shift`.
        Vec2 Correction(Vec2 shift = {}) const;
    };
    /// Where the pointer and the content were when the drag took hold, in the viewport's space.
    struct Grip {
        Vec2 pointer;
        Vec2 content;
    };

    void LateUpdate() override;
    Geometry Measure() const;
    bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? horizontal : vertical; }
    void Coast(Axis axis, const Geometry& geometry);

    bool dragging_ = false;
    std::optional<Grip> grip_;
    Vec2 lastPosition_;
    Geometry lastGeometry_;
};

}  // namespace Engine
