// Turns the raw input of a frame into pointer events.
//
// Invariants: a pointer's motion makes at most one drag step a frame. A drag taken by a node other than the
// pressed one ends the press without a click. Switching the system off blocks all input, and lets go of
// whatever is held: presses end without a click, drags end where they are.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace Engine {

/// How far a pressed pointer moves before it drags, in reference pixels.
inline constexpr float kDragThreshold = 10;

/// A finger on the screen. The mouse is not one.
struct Touch {
    int pointer = 0;
    Vec2 position;
    /// It came down in this frame.
    bool began = false;
};

/// Who would get a press at a point. Each is empty if there is none.
struct PressTargets {
    /// The topmost hit target.
    Ref<Node> hit;
    /// The nearest nodes at or above it with an enabled handler.
    Ref<Node> press;
    Ref<Node> drag;

    /// From the answer of a `HitMap`.
    static PressTargets Of(const Ref<Node>& hit);
    /// Whether or not input is blocked.
    static PressTargets At(Vec2 point);
};

class EventSystem {
public:
    /// The run's one event system. It starts switched on.
    static EventSystem& Current();

    bool IsEnabled() const { return enabled_ || forcedOn_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    /// Lets input through whatever the switch says, for a window that covers the whole game.
    void SetForcedOn(bool forcedOn) { forcedOn_ = forcedOn; }
    /// In the order they came down; none while input is blocked.
    const std::vector<Touch>& Touches() const { return touches_; }

    /// The run calls it at the start of every frame.
    void Process(const std::vector<InputEvent>& input);

private:
    struct Pointer {
        PointerEvent event;
        bool down = false;
        bool moved = false;
        Ref<Node> pressed;
        /// Gets the drag if the pointer moves far enough.
        Ref<Node> draggable;
        /// The node under the pointer and all above it.
        std::vector<Ref<Node>> hovered;
    };

    void Apply(const InputEvent& input);
    void TrackTouch(const InputEvent& input);
    void Press(Pointer& pointer);
    void Move(Pointer& pointer);
    /// `under` takes the click and the drop.
    void Release(Pointer& pointer, const Ref<Node>& under);
    void Hover(Pointer& pointer, const Ref<Node>& under);
    void ReleaseAll();

    std::map<int, Pointer> pointers_;
    std::vector<Touch> touches_;
    bool enabled_ = true;
    bool forcedOn_ = false;
};

/// The event system's switch as a component: input is blocked while it is disabled or inactive.
class InputSwitch final : public Component {
    void OnEnable() override { EventSystem::Current().SetEnabled(true); }
    void OnDisable() override { EventSystem::Current().SetEnabled(false); }
    void OnDestroy() override { EventSystem::Current().SetEnabled(true); }
};

}  // namespace Engine
