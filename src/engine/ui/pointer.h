// Pointer events, and the interfaces through which a component takes them.
//
// An event goes to the nearest node, from the graphic that was hit upwards, that has an enabled handler for
// it, and there to every such handler.
#pragma once

#include "engine/core/input.h"
#include "engine/core/ref.h"

namespace Engine {

class Node;

struct PointerEvent {
    int pointer = kMousePointer;
    /// In world units.
    Vec2 position;
    /// All the motion of this frame.
    Vec2 delta;
    Vec2 pressPosition;
    /// Where the pointer was when the drag began, which is some way from the press: what a drag's own travel
    /// is measured from.
    Vec2 dragStartPosition;
    /// Notches, for a wheel event.
    float wheel = 0;
    /// What is being dragged, if anything.
    Ref<Node> dragged;
};

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// Pressed and released on this node, with no other node dragged in between.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

protected:
    ~PressHandler() = default;
};

class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}

protected:
    ~HoverHandler() = default;
};

class DragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}

protected:
    ~DragHandler() = default;
};

class DropHandler {
public:
    virtual void OnDrop(const PointerEvent& event) = 0;

protected:
    ~DropHandler() = default;
};

class WheelHandler {
public:
    virtual void OnWheel(const PointerEvent& event) = 0;

protected:
    ~WheelHandler() = default;
};

}  // namespace Engine
