// Calls the components' per-frame hooks, delayed calls and routines. Private to the scene graph.
//
// Invariant: each list is only appended to while it is walked, and is swept afterwards, so a callback may add
// or cancel anything.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

struct RunningRoutine {
    Ref<Component> owner;
    Routine routine;
    Seconds due{};
    std::int64_t suspendedInFrame = 0;
    bool stopped = false;
};

class Scheduler {
public:
    static Scheduler& Current();

    /// Puts a component that has begun to run on the per-frame list.
    void Enlist(Component& component);
    void StartComponents();
    void FixedUpdate() { RunHook(&Component::wantsFixedUpdate_, &Component::FixedUpdate); }
    void Update() { RunHook(&Component::wantsUpdate_, &Component::Update); }
    void LateUpdate();
    /// Runs a hook of every created component.
    static void AnnounceFocus(const Node& root, bool hasFocus);
    static void AnnounceQuit(const Node& root);

    void Schedule(Callback<> callback, Seconds delay, std::optional<Seconds> period);
    /// Without a method, all of the owner's.
    void Cancel(const Component& owner, std::optional<CallbackId> method);
    bool IsScheduled(const Component& owner, CallbackId method) const;
    void RunDelayedCalls();

    RoutineHandle Start(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void RunRoutines();

private:
    struct DelayedCall {
        Callback<> callback;
        Seconds due;
        std::optional<Seconds> period;
        std::int64_t madeInFrame;
    };

    void RunHook(bool Component::*wanted, void (Component::*hook)());
    static void Step(RunningRoutine& running);

    std::vector<Ref<Component>> components_;
    std::vector<DelayedCall> calls_;
    std::vector<std::shared_ptr<RunningRoutine>> routines_;
};

}  // namespace Engine
