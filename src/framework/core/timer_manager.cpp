/*
 * Counts down timers once a frame, driven by a component on a node that survives scene loads, and
 * calls back those that are due. A timer is identified by its owner and callback id, and a count
 * of timers for each owner lets removal skip owners that have none. Callbacks may add or remove
 * timers during the walk, so each timer is stamped with the tick in which it last had its turn.
 */
#include "framework/core/timer_manager.h"

namespace Kestrune {

using namespace Engine;

namespace {

class TimerManagerMono final : public Component {
    void Update() override { TimerManager::instance().Update(); }
};

}  // namespace

TimerManager::TimerManager() {
    CreatePersistent<TimerManagerMono>("TimerManagerMono");
}

CallbackId TimerManager::AddTime(Seconds delay, Handler callback, TimerLoop loop, Payload param) {
    const OwnerId targetId = callback.GetOwner()->Id();
    const CallbackId id = callback.Id();
    // Adding the same callback again replaces its timer and starts the time afresh. This precedes
    // the count below, since removing an owner's last timer erases its count.
    Remove(targetId, id);
    ++countOfOwner_[targetId];
    *timers_.emplace_back(pool_.Dequeue()) = {.delay = delay,
                                              .targetId = targetId,
                                              .callback = std::move(callback),
                                              .loop = loop,
                                              .param = std::move(param),
                                              .lastTick = tick_};
    return id;
}

void TimerManager::UnRegister(OwnerId targetId, CallbackId callback) {
    Remove(targetId, callback);
}

void TimerManager::UnRegister(OwnerId targetId) {
    Remove(targetId, std::nullopt);
}

void TimerManager::Remove(OwnerId targetId, std::optional<CallbackId> callback) {
    if (!countOfOwner_.contains(targetId)) return;
    // Walked from the back, so that an erase moves only timers already looked at.
    for (std::size_t position = timers_.size(); position-- > 0;) {
        const TimerData& timer = *timers_[position];
        if (timer.targetId == targetId && (!callback || timer.callback.Id() == *callback))
            RemoveTime(position);
    }
}

void TimerManager::RemoveTime(std::size_t position) {
    auto timer = std::move(timers_[position]);
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(position));
    if (--countOfOwner_[timer->targetId] == 0) countOfOwner_.erase(timer->targetId);
    *timer = {};
    pool_.Enqueue(std::move(timer));
}

void TimerManager::Update() {
    ++tick_;
    // A callback that removes timers shifts others down into the part still to be walked; their stamp shows
    // that they have had their turn.
    for (std::size_t position = timers_.size(); position-- > 0;) {
        // Take A to E, where D at position 3 removes A: D slides to position 2, is met again and
        // skipped by its stamp, and C and B still get their turn. The bounds check covers
        // callbacks that remove several. A timer added meanwhile bears the current tick, so it
        // waits for the next frame.
        if (position < timers_.size() && std::exchange(timers_[position]->lastTick, tick_) != tick_) {
            CountDown(position);
        }
    }
}

void TimerManager::CountDown(std::size_t position) {
    TimerData& timer = *timers_[position];
    // The callback is empty once its owner has gone, so the timer is dropped uncalled.
    if (!timer.callback) return RemoveTime(position);
    timer.elapsed += DeltaTime();
    if (!HasReached(timer.elapsed, timer.delay)) return;

    // Copies, because the record may be cleared and pooled before or during the call.
    const Handler callback = timer.callback;
    const Payload param = timer.param;
    // Time beyond the delay is dropped: a loop of 1 second that fires at 1.02 starts again from 0.
    timer.elapsed = {};
    // Removed before the call, so that a callback can add itself again without the new timer being
    // taken for the old one.
    if (timer.loop == TimerLoop::Once) RemoveTime(position);
    callback(param);
}

}  // namespace Kestrune
