// Props that can be dragged, and props that stay put and measure a swipe.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace Kestrune {

/// Where a prop must be dropped, in its own anchored space: `{.x = {-280, -180}, .y = {-240, -180}}`.
struct DropBox {
    /// Both ends are inside.
    struct Span {
        double min = 0;
        double max = 0;
    };
    Span x;
    Span y;
};

using PointerSignal = Engine::Signal<const Engine::PointerEvent&>;

/// Follows the pointer, and slides back when it is let go.
class DragItem : public Engine::Component, public Engine::PressHandler, public Engine::DragHandler {
public:
    /// The anchored position that it slides back to, taken anew at every press.
    Engine::Vec2 orgPos;
    /// Read after `onEndDragCB`, which may switch it off.
    bool returnBackAuto = true;
    PointerSignal pointerDownCB;
    PointerSignal onBeginDragCB;
    /// After each step.
    PointerSignal onDragCB;
    /// While the prop is still where it was dropped.
    PointerSignal onEndDragCB;

    static bool IsInArea(const Engine::Node& rect, const DropBox& box);

    // Each replaces what was there.
    using Listener = Engine::Callback<const Engine::PointerEvent&>;
    void SetPointDownListener(Listener ac) { Replace(pointerDownCB, std::move(ac)); }
    void SetBeginDragListener(Listener ac) { Replace(onBeginDragCB, std::move(ac)); }
    void SetOnDragListener(Listener ac) { Replace(onDragCB, std::move(ac)); }
    void SetOnEndDragListener(Listener ac) { Replace(onEndDragCB, std::move(ac)); }

    void SetOrgPos(Engine::Vec2 pos, bool isReturnBackAuto);
    /// Slides back now.
    void ResetPosition() const;
    /// Restarts the wandering that a press stopped.
    void PlayAnimation() const;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override { onBeginDragCB(event); }
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;
    void Load(Engine::Fields& fields) override;

protected:
    /// What one step of a drag does.
    virtual void Step(const Engine::PointerEvent& event);

private:
    static void Replace(PointerSignal& signal, Listener listener);
    void OnStart() override { orgPos = GetNode().anchoredPosition; }
};

/// Follows along x only.
class DragItemPosX : public DragItem {
    void Step(const Engine::PointerEvent& event) override;
};

/// Follows along x only, stays where it is let go, and does not report that.
class DragItemPosX1 final : public DragItemPosX {
public:
    void OnEndDrag(const Engine::PointerEvent& /*event*/) override {}
};

/// Stays where it is let go.
class DragItemToPosition : public DragItem {
public:
    void OnEndDrag(const Engine::PointerEvent& event) override { onEndDragCB(event); }
};

/// Follows along y only, and stays where it is let go.
class DragItemY final : public DragItemToPosition {
    void Step(const Engine::PointerEvent& event) override;
};

/// The pointer's summed motion. A step that leaves the measured axis short of `distance` zeroes that axis, so
/// only a quick swipe counts. A new drag does not clear it.
struct SwipeMeasure {
    Engine::Vec2 dataValue;
    float distance = 0;
    bool isRevers = false;

    void SetDistance(float value) { distance = value; }
    Engine::Vec2 GetDataValue() const { return dataValue; }

protected:
    /// x becomes `distance` if it has come that far either way.
    void AddSideways(Engine::Vec2 delta);
    void LoadMeasure(Engine::Fields& fields);
};

/// A drag item that does not move.
class SwipeItem : public DragItemToPosition, public SwipeMeasure {
public:
    void Load(Engine::Fields& fields) override;
};

/// Keeps x while it is above `distance`, or with `isRevers` below it.
class DragItemX final : public SwipeItem {
public:
    void SetForward(bool value) { isRevers = value; }

private:
    void Step(const Engine::PointerEvent& event) override;
};

/// Keeps y while it is beyond `distance`, whose sign gives the direction.
class DragItemY1 final : public SwipeItem {
    void Step(const Engine::PointerEvent& event) override;
};

/// A flick to either side.
class DragItemLeftRight final : public SwipeItem {
    void Step(const Engine::PointerEvent& event) override { AddSideways(event.delta); }
};

/// The same flick, for a prop that must leave presses to others.
class DragItemLeftRight1 final : public Engine::Component, public Engine::DragHandler, public SwipeMeasure {
public:
    PointerSignal onEndDragCB;

    void SetOnEndDragListener(DragItem::Listener ac);

    void OnDrag(const Engine::PointerEvent& event) override { AddSideways(event.delta); }
    void OnEndDrag(const Engine::PointerEvent& event) override { onEndDragCB(event); }
    void Load(Engine::Fields& fields) override { LoadMeasure(fields); }
};

}  // namespace Kestrune
