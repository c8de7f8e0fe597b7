/*
 * Turns raw input into calls on handler components, with one `Pointer` record per pointer id that
 * carries press, drag and hover state from frame to frame. `Process` applies the events in order
 * and then delivers each pointer's collected motion. `Press` picks the nodes for a press and a
 * possible drag, `Move` updates the hover and drives the drag, and `Release` ends both. Presses,
 * drags, drops and wheel turns go to the nearest node at or above the hit with an enabled handler,
 * while hover calls go to the chain of parents too.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/screen.h"

namespace Engine {
namespace {

template <class Handler>
std::vector<Ref<Component>> HandlersOn(const Ref<Node>& node) {
    // The matches are copied out before any handler runs, so a handler may change the node's
    // components without disturbing the walk in `Send`.
    std::vector<Ref<Component>> handlers;
    if (!node) return handlers;
    for (const auto& component : node->Components()) {
        if (component->IsActiveAndEnabled() && As<Handler>(component.get()) != nullptr) {
            handlers.emplace_back(*component);
        }
    }
    return handlers;
}

template <class Handler>
Ref<Node> NearestWith(Ref<Node> node) {
    while (node && HandlersOn<Handler>(node).empty()) node = node->Parent();
    return node;
}

/// To every handler that was enabled when the event arrived.
template <class Handler>
void Send(const Ref<Node>& node, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    for (const Ref<Component>& component : HandlersOn<Handler>(node)) {
        if (component) RunGuarded(component, [&] { (dynamic_cast<Handler&>(*component).*method)(event); });
    }
}

bool Holds(const std::vector<Ref<Node>>& nodes, const Ref<Node>& node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

REGISTER_COMPONENT(InputSwitch);

PressTargets PressTargets::Of(const Ref<Node>& hit) {
    return {hit, NearestWith<PressHandler>(hit), NearestWith<DragHandler>(hit)};
}

PressTargets PressTargets::At(Vec2 point) {
    return Of(HitMap().At(point));
}

EventSystem& EventSystem::Current() {
    return Runtime::Current().Service<EventSystem>();
}

void EventSystem::Process(const std::vector<InputEvent>& input) {
    // Cleared before the new events are applied, so the flag lasts for one frame.
    for (Touch& touch : touches_) touch.began = false;
    // Any handler may switch the system off, and what follows in the frame is then blocked too.
    for (const InputEvent& event : input) {
        if (IsEnabled()) Apply(event);
    }
    // `Apply` only adds up plain motion, so five moves of 3 to the right in a frame become one
    // step with a delta of 15.
    for (auto& [id, pointer] : pointers_) {
        if (IsEnabled()) Move(pointer);
    }
    if (!IsEnabled()) ReleaseAll();
}

void EventSystem::Apply(const InputEvent& input) {
    using enum InputEvent::Kind;
    // Returning before the lookup below matters, because `pointers_[...]` would create a record
    // for an event that has no pointer.
    if (input.kind == KeyDown || input.kind == Text) return;
    if (input.pointer != kMousePointer) TrackTouch(input);

    Pointer& pointer = pointers_[input.pointer];
    PointerEvent& event = pointer.event;
    event.pointer = input.pointer;
    // A second press means that the release of the first was lost, as it is when the window loses the focus.
    if (input.kind == PointerDown) Release(pointer, nullptr);
    if (input.position != event.position) {
        event.delta += input.position - event.position;
        event.position = input.position;
        pointer.moved = true;
    }

    if (input.kind == PointerDown) {
        Press(pointer);
    } else if (input.kind == PointerUp) {
        // Motion that arrived in the same frame is delivered first, so a quick flick can still
        // begin its drag and get `OnDrag` before `OnEndDrag`.
        Move(pointer);
        Release(pointer, HitMap().At(event.position));
        // The mouse keeps its record and its hover after the button goes up; a lifted finger loses
        // both.
        if (input.pointer == kMousePointer) return;
        Hover(pointer, nullptr);
        pointers_.erase(input.pointer);
    } else if (input.kind == Wheel) {
        // The wheel amount goes on a copy, so it does not linger in the pointer's later events.
        PointerEvent turn = event;
        turn.wheel = input.wheel;
        Send(NearestWith<WheelHandler>(HitMap().At(turn.position)), &WheelHandler::OnWheel, turn);
    }
}

void EventSystem::TrackTouch(const InputEvent& input) {
    const auto touch = std::ranges::find(touches_, input.pointer, &Touch::pointer);
    if (touch == touches_.end()) {
        if (input.kind == InputEvent::Kind::PointerDown)
            touches_.push_back({input.pointer, input.position, true});
    } else if (input.kind == InputEvent::Kind::PointerUp) {
        touches_.erase(touch);
    } else {
        touch->position = input.position;
    }
}

void EventSystem::Press(Pointer& pointer) {
    const PressTargets targets = PressTargets::At(pointer.event.position);
    pointer.event.pressPosition = pointer.event.position;
    // Travel before the press must not count towards the first drag step.
    pointer.event.delta = {};
    pointer.moved = false;
    pointer.down = true;
    pointer.pressed = targets.press;
    pointer.draggable = targets.drag;
    // A finger may have no earlier motion, so its enter calls come from here, ahead of the press.
    Hover(pointer, targets.hit);
    Send(targets.press, &PressHandler::OnPointerDown, pointer.event);
}

void EventSystem::Move(Pointer& pointer) {
    if (!std::exchange(pointer.moved, false)) return;
    PointerEvent& event = pointer.event;
    Hover(pointer, HitMap().At(event.position));
    // The distance is a straight line from the press: 6 across and 8 down make exactly 10, which
    // is enough.
    if (pointer.draggable && (event.position - event.pressPosition).Length() >= kDragThreshold) {
        // Emptying `draggable` lets a drag begin once per press.
        event.dragged = std::exchange(pointer.draggable, nullptr);
        event.dragStartPosition = event.position;
        if (pointer.pressed != event.dragged) {
            Send(std::exchange(pointer.pressed, nullptr), &PressHandler::OnPointerUp, event);
        }
        Send(event.dragged, &DragHandler::OnBeginDrag, event);
    }
    // Until a drag begins `dragged` is null, and sending to null reaches nobody.
    Send(event.dragged, &DragHandler::OnDrag, event);
    event.delta = {};
}

void EventSystem::Release(Pointer& pointer, const Ref<Node>& under) {
    // A release without a press, or a second one, stops here.
    if (!std::exchange(pointer.down, false)) return;
    PointerEvent& event = pointer.event;
    const Ref<Node> pressed = std::exchange(pointer.pressed, nullptr);
    pointer.draggable = nullptr;
    Send(pressed, &PressHandler::OnPointerUp, event);
    // If the press was already taken over by a drag, `pressed` is null and no click can result,
    // even where `under` has no press handler either.
    if (NearestWith<PressHandler>(under) == pressed) Send(pressed, &PressHandler::OnPointerClick, event);
    // The drop comes before the end of the drag, and `dragged` is cleared last, so both handlers
    // can still read it.
    if (event.dragged) Send(NearestWith<DropHandler>(under), &DropHandler::OnDrop, event);
    Send(event.dragged, &DragHandler::OnEndDrag, event);
    event.dragged = nullptr;
}

void EventSystem::Hover(Pointer& pointer, const Ref<Node>& under) {
    std::vector<Ref<Node>> now;
    for (Ref<Node> node = under; node; node = node->Parent()) now.push_back(node);
    // Only the difference is reported: moving from one child of a panel to its sibling exits the
    // first and enters the second, and the panel hears nothing.
    const std::vector<Ref<Node>> before = std::exchange(pointer.hovered, now);
    for (const Ref<Node>& node : before) {
        if (!Holds(now, node)) Send(node, &HoverHandler::OnPointerExit, pointer.event);
    }
    for (const Ref<Node>& node : now) {
        if (!Holds(before, node)) Send(node, &HoverHandler::OnPointerEnter, pointer.event);
    }
}

void EventSystem::ReleaseAll() {
    touches_.clear();
    // The map is emptied before any handler runs, and the loop walks the records that were taken
    // out.
    for (auto& [id, pointer] : std::exchange(pointers_, {})) {
        Release(pointer, nullptr);
        Hover(pointer, nullptr);
    }
}

}  // namespace Engine
