// Turns the raw input of a frame into pointer events. A scene needs one for anything to be pressed.
//
// Invariants: a pointer's motion makes at most one drag step a frame. A drag taken by a node other than the
// pressed one ends the press without a click. Disabling the component blocks all input, and lets go of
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

class EventSystem final : public Component {
public:
    /// The one that is taking input; empty while input is blocked.
    static Ref<EventSystem> Current();
    /// In the order they came down; none while input is blocked.
    static std::vector<Touch> Touches();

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

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Handle(const InputEvent& input);
    void TrackTouch(const InputEvent& input);
    void Press(Pointer& pointer);
    void Move(Pointer& pointer);
    /// `under` takes the click and the drop.
    void Release(Pointer& pointer, const Ref<Node>& under);
    void Hover(Pointer& pointer, const Ref<Node>& under);
    void ReleaseAll();

    std::map<int, Pointer> pointers_;
    std::vector<Touch> touches_;
    bool dispatching_ = false;
};

}  // namespace Engine
