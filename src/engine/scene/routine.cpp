/*
 * Steps a coroutine to its next wait, innermost awaited routine first, and lets weak handles query
 * or stop a started one.
 */
#include "engine/scene/routine.h"

#include "engine/scene/scheduler.h"

namespace Engine {

bool Routine::Resume(Seconds& wait) {
    promise_type& promise = handle_.promise();
    // When an awaited routine ends, its awaiter resumes in the same call; the loop repeats if that
    // awaits another.
    do {
        if (promise.inner && promise.inner->Resume(wait)) return true;
        promise.inner.reset();
        handle_.resume();
    } while (promise.inner);
    if (promise.exception) std::rethrow_exception(promise.exception);
    wait = promise.wait;
    return !handle_.done();
}

bool RoutineHandle::IsRunning() const {
    const auto running = routine_.lock();
    return running && !running->stopped && running->owner;
}

void RoutineHandle::Stop() const {
    if (const auto running = routine_.lock()) running->stopped = true;
}

}  // namespace Engine
