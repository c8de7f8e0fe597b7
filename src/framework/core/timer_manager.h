// Frame timers, counted down by scaled game time and cancelled by owner.
//
// Invariants: a timer is counted down at most once a frame and never in the tick that registered it; the
// newest goes first; a one-shot timer is gone before its callback runs.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/handler.h"
#include "framework/core/my_queue.h"
#include "framework/core/singleton.h"

namespace Kestrune {

enum class TimerLoop { Once, Repeat };

class TimerManager final : public Singleton<TimerManager> {
public:
    TimerManager();

    /// `function` is a method of the owner or a lambda, taking nothing or `param`. Registering the same
    /// method again restarts its timer. The result names the timer for `UnRegister`.
    template <class Owner, class Function>
    Engine::CallbackId Register(Engine::Seconds delay, const Owner& owner, Function function,
                                TimerLoop loop = TimerLoop::Once, Payload param = {}) {
        return AddTime(delay, Handler{owner, std::move(function)}, loop, std::move(param));
    }
    void UnRegister(Engine::OwnerId targetId, Engine::CallbackId callback);
    void UnRegister(Engine::OwnerId targetId);

    void Update();

private:
    struct TimerData {
        Engine::Seconds delay{};
        Engine::Seconds elapsed{};
        Engine::OwnerId targetId = 0;
        Handler callback;
        TimerLoop loop = TimerLoop::Once;
        Payload param;
        std::int64_t lastTick = 0;
    };

    Engine::CallbackId AddTime(Engine::Seconds delay, Handler callback, TimerLoop loop, Payload param);
    void Remove(Engine::OwnerId targetId, std::optional<Engine::CallbackId> callback);
    void RemoveTime(std::size_t position);
    void CountDown(std::size_t position);

    MyQueue<TimerData> pool_;
    std::vector<std::unique_ptr<TimerData>> timers_;
    std::unordered_map<Engine::OwnerId, int> countOfOwner_;
    std::int64_t tick_ = 0;
};

}  // namespace Kestrune
