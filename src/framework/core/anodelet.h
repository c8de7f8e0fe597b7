// The base of the game's components: two hooks, and subscriptions and timers that end with the component.
#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/core/timer_manager.h"

namespace Kestrune {

class ANodelet : public Engine::Component {
public:
    /// On creation: find children, subscribe, set callbacks.
    virtual void InitEvent() {}
    /// On destruction, while the subscriptions and timers still stand.
    virtual void DestroyView() {}

    /// `Subscribe(EventId_TimeAdd, &Clock::AddSeconds)`, or a lambda; handler.h lists the forms.
    template <class Function>
    void Subscribe(std::string_view eventId, Function function) {
        PubSubManager::instance().Register(eventId, this, std::move(function));
    }
    void UnsubscribeAll() const { PubSubManager::instance().unRegister(Id()); }

    /// A frame timer. Unlike a delayed call it is not touched by `CancelDelayed`.
    template <class Function>
    void StartTimer(Engine::Seconds delay, Function function, TimerLoop loop = TimerLoop::Once) {
        TimerManager::instance().Register(delay, this, std::move(function), loop);
    }

    /// Below this component's node; they throw when there is none.
    Engine::Ref<Engine::Node> Child(std::string_view path) const { return GetNode().Child(path); }
    template <class T>
    Engine::Ref<T> Get(std::string_view path = ".") const {
        return GetNode().Get<T>(path);
    }

protected:
    /// A class that overrides this gets no `InitEvent`.
    void OnCreate() override { InitEvent(); }

private:
    void OnDestroy() final;
};

}  // namespace Kestrune
