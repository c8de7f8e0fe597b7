/*
 * Keeps a component's hooks in step with its node and its own switch, and passes delayed calls and
 * routines to the scheduler. SetEnabled and Finish both go through Synchronise, which compares
 * what should run with running_ and calls only the hooks that are due. Finish sets finishing_
 * first, so a running component gets OnDisable before OnDestroy.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scheduler.h"

namespace Engine {

std::string Component::Describe() const {
    return fmt::format("{} ({})", node_->Path(), ClassName(typeid(*this)));
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (node_ != nullptr) Synchronise();
}

void Component::Synchronise() {
    // Any hook may change the node's activity or this component's switch, so both are read again after each.
    if (!created_ && !finishing_ && node_->IsActiveInHierarchy()) {
        // Set before the hook, so that an OnCreate that calls Disable and so comes back here does
        // not run twice; the outer call then reads enabled_ as false and skips OnEnable.
        created_ = true;
        RunGuarded(this, [&] { OnCreate(); });
    }
    const bool shouldRun = enabled_ && !finishing_ && node_->IsActiveInHierarchy();
    if (std::exchange(running_, shouldRun) == shouldRun) return;
    if (shouldRun) Scheduler::Current().Enlist(*this);
    RunGuarded(this, [&] { shouldRun ? OnEnable() : OnDisable(); });
}

void Component::Finish() {
    if (std::exchange(finishing_, true)) return;
    Synchronise();
    if (created_) RunGuarded(this, [&] { OnDestroy(); });
}

void Component::Destroy() {
    Runtime::Current().doomedComponents_.emplace_back(this);
}

void Component::DestroyNow() {
    // A call from the component's own OnDestroy returns here, so it is not detached twice.
    if (finishing_) return;
    Finish();
    Expire();
    Runtime::Current().graveyard_.push_back(node_->Detach(*this));
}

void Component::Schedule(Callback<> callback, Seconds delay, std::optional<Seconds> period) {
    Scheduler::Current().Schedule(std::move(callback), delay, period);
}

void Component::CancelDelayed() {
    Scheduler::Current().Cancel(*this, std::nullopt);
}

void Component::CancelDelayed(CallbackId method) {
    Scheduler::Current().Cancel(*this, method);
}

bool Component::IsDelayed(CallbackId method) const {
    return Scheduler::Current().IsScheduled(*this, method);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!node_->IsActiveInHierarchy()) return {};
    return Scheduler::Current().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Scheduler::Current().StopRoutines(*this);
}

}  // namespace Engine
