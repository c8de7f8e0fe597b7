/*
 * Walks lists of components, delayed calls and routines, each at its own point of the frame.
 * Stopping or cancelling only marks an entry, and the sweep after a walk removes it. Flags on the
 * component and frame numbers on the calls and routines decide whether an entry is ready for its
 * turn.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/runtime.h"

namespace Engine {

Scheduler& Scheduler::Current() {
    return Runtime::Current().Service<Scheduler>();
}

void Scheduler::Enlist(Component& component) {
    if (!std::exchange(component.listed_, true)) components_.emplace_back(component);
}

void Scheduler::StartComponents() {
    // `OnStart` may enlist more components and reallocate the list, hence the index; the newcomers
    // are reached in the same pass. `started_` is set before the hook and only on a running
    // component, so one that is not running keeps its start for later.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].Get();
        if (component == nullptr || !component->running_ || std::exchange(component->started_, true))
            continue;
        RunGuarded(component, [&] { component->OnStart(); });
    }
}

void Scheduler::RunHook(bool Component::*wanted, void (Component::*hook)()) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].Get();
        // A component enlisted during `Update` of frame 7 is unstarted and passed over here.
        // `LateUpdate` starts it and can run its late hook in frame 7; its first `Update` comes in
        // frame 8.
        if (component == nullptr || !component->running_ || !component->started_ || !(component->*wanted))
            continue;
        RunGuarded(component, [&] { (component->*hook)(); });
    }
}

void Scheduler::LateUpdate() {
    // What was made during this frame gets its start and its layout before it is first drawn.
    StartComponents();
    RunHook(&Component::wantsLateUpdate_, &Component::LateUpdate);
    std::erase_if(components_, [](const Ref<Component>& each) {
        if (!each) return true;
        // `listed_` must match the list, or `Enlist` would turn away a component that runs again
        // later. A started component that wants no hook leaves.
        each->listed_ = each->running_ && (!each->started_ || each->wantsFixedUpdate_ || each->wantsUpdate_ ||
                                           each->wantsLateUpdate_);
        return !each->listed_;
    });
}

void Scheduler::AnnounceFocus(const Node& root, bool hasFocus) {
    for (const auto& component : root.GetAllInChildren<Component>()) {
        if (component) RunGuarded(component, [&] { component->OnFocusChanged(hasFocus); });
    }
}

void Scheduler::AnnounceQuit(const Node& root) {
    for (const auto& component : root.GetAllInChildren<Component>()) {
        if (component) RunGuarded(component, [&] { component->OnQuit(); });
    }
}

void Scheduler::Schedule(Callback<> callback, Seconds delay, std::optional<Seconds> period) {
    const Runtime& run = Runtime::Current();
    calls_.push_back({std::move(callback), run.Time() + delay, period, run.Frame()});
}

void Scheduler::Cancel(const Component& owner, std::optional<CallbackId> method) {
    for (DelayedCall& call : calls_) {
        if (call.callback.GetOwner() == &owner && (!method || call.callback.Id() == *method))
            call.callback = nullptr;
    }
}

bool Scheduler::IsScheduled(const Component& owner, CallbackId method) const {
    return std::ranges::any_of(calls_, [&](const DelayedCall& call) {
        return call.callback.GetOwner() == &owner && call.callback.Id() == method;
    });
}

void Scheduler::RunDelayedCalls() {
    const Runtime& run = Runtime::Current();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        DelayedCall& call = calls_[i];
        // A call made in this frame waits for the next one, even with a delay of 0.
        if (call.madeInFrame == run.Frame() || !HasReached(run.Time(), call.due)) continue;
        // The callback may schedule more and reallocate `calls_`, so it is copied or moved out,
        // and `call` is not touched once it runs.
        const Callback<> callback = call.period ? call.callback : std::exchange(call.callback, nullptr);
        // Counted from the old due time, so lateness does not add up: due at 1.0 with a period of
        // 0.5 and run at 1.1, the call is next due at 1.5.
        call.due += call.period.value_or(Seconds{});
        callback();
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return !call.callback; });
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const auto running = std::make_shared<RunningRoutine>(owner, std::move(routine));
    routines_.push_back(running);
    // The first step runs before the caller has its handle. The routine is listed already, so it
    // can be stopped from inside that step.
    Step(*running);
    return RoutineHandle{running};
}

void Scheduler::StopRoutines(const Component& owner) {
    for (const auto& running : routines_) running->stopped |= running->owner == &owner;
}

void Scheduler::Step(RunningRoutine& running) {
    Seconds wait{};
    bool goesOn = false;
    RunGuarded(running.owner, [&] { goesOn = running.routine.Resume(wait); });
    // Or-ed, so that a `StopRoutines` made from inside the routine is kept. After a wait of 0 the
    // routine is due at once, but `suspendedInFrame` holds it back until the next frame.
    running.stopped |= !goesOn;
    running.due = Runtime::Current().Time() + wait;
    running.suspendedInFrame = Runtime::Current().Frame();
}

void Scheduler::RunRoutines() {
    const Runtime& run = Runtime::Current();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& running = *routines_[i];
        if (running.stopped || !running.owner || running.suspendedInFrame == run.Frame()) continue;
        if (HasReached(run.Time(), running.due)) Step(running);
    }
    std::erase_if(routines_, [](const auto& running) { return running->stopped || !running->owner; });
}

}  // namespace Engine
