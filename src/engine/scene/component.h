// The base of all behaviour that sits on a node: its hooks, its delayed calls and its routines.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/routine.h"

namespace Engine {

class Fields;
class Node;

class Component : public Object {
public:
    /// Not yet usable in the constructor.
    Node& GetNode() const { return *node_; }
    std::string Describe() const override;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    /// Enabled, on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return running_; }

    /// Removes the component at the end of the frame.
    void Destroy();
    /// Removes it at once; its memory stays until the end of the frame, so it may do this to itself.
    void DestroyNow();

    // Delayed calls stack, fire whether or not the node is active, never in the frame in which they were
    // made, and in the order they were made. Each takes a method of this component or a lambda.
    template <class Function>
    void After(Seconds delay, Function function) {
        Schedule({this, std::move(function)}, delay, std::nullopt);
    }
    template <class Function>
    void Repeat(Seconds firstDelay, Seconds period, Function function) {
        Schedule({this, std::move(function)}, firstDelay, period);
    }
    /// Cancels every delayed call of this component, those due this frame included.
    void CancelDelayed();
    /// Cancels those of one method.
    void CancelDelayed(CallbackId method);
    bool IsDelayed(CallbackId method) const;

    /// Runs the first step at once. The routine stops when the node is deactivated; on an inactive node it
    /// does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Reads the component's template fields. The whole tree exists by then, but no hook has run. An override
    /// calls its base; a field that nobody reads is an error.
    virtual void Load(Fields& /*fields*/) {}
    /// For a component whose pictures were drawn in place: their bounds, from the centre of the sheet, y up.
    virtual std::optional<Rect> DrawnBounds() const { return std::nullopt; }
    /// Tells such a component which point of the drawing the template made the node's pivot.
    virtual void SetDrawnPivot(Vec2 /*point*/) {}

protected:
    /// Once, when the node is first active in the hierarchy, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, in the first frame in which the component is active and enabled, before any `Update`.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` has run. The node and its children are still there.
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnQuit() {}

private:
    friend class Node;
    friend class Scheduler;
    friend class TreeBuilder;

    // Every frame while active and enabled. These versions take the component off the list, so that only
    // those that override one pay for it.
    /// Before `Update`, unless the game is paused.
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void Update() { wantsUpdate_ = false; }
    /// After delayed calls, routines, tweens and loads.
    virtual void LateUpdate() { wantsLateUpdate_ = false; }

    void Schedule(Callback<> callback, Seconds delay, std::optional<Seconds> period);
    /// Runs the hooks that bring the component in line with its node and its own switch.
    void Synchronise();
    void Finish();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool listed_ = false;
    bool finishing_ = false;
    bool wantsFixedUpdate_ = true;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
};

/// The component as a `T`, which may be any interface, or null. Whether the components of a class are `T`s is
/// found once for each class: a cast that fails searches all of a class's bases, and a frame's walks over the
/// tree ask thousands of times.
template <class T>
T* As(Component* component) {
    if (component == nullptr) return nullptr;
    thread_local std::unordered_map<const std::type_info*, bool> isT;
    const auto [kind, isNew] = isT.try_emplace(&typeid(*component));
    if (isNew) kind->second = dynamic_cast<T*>(component) != nullptr;
    if (!kind->second) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
const T* As(const Component* component) {
    return As<T>(const_cast<Component*>(component));
}

}  // namespace Engine
