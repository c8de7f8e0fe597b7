// The event bus. Publishing only queues; once a frame the queue is emptied, first in first out, and each
// event goes to its subscribers in the order they subscribed.
//
//     Publish(EventId_TimeAdd, 180);
//     PubSubManager::instance().Register(EventId_TimeAdd, this, &Clock::AddSeconds);  // see handler.h
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/event_ids.h"
#include "framework/core/handler.h"
#include "framework/core/my_queue.h"
#include "framework/core/singleton.h"

namespace Kestrune {

class PubSubManager final : public Singleton<PubSubManager> {
public:
    PubSubManager();

    /// An owner has at most one subscription to an event with a parameter and one without; a second of the
    /// same form is refused and logged.
    template <class Owner, class Function>
    void Register(std::string_view msgId, const Owner& owner, Function function) {
        const Form form = std::is_void_v<HandlerParameter<Function>> ? Form::Plain : Form::WithPayload;
        AddSub(msgId, form, MakeHandler(owner, std::move(function)));
    }
    void unRegister(Engine::OwnerId targetId);
    void unRegister(std::string_view msgId, Engine::OwnerId targetId);

    void Publish(std::string_view msgId, Payload param = {});

    /// Delivers everything queued, and whatever the subscribers publish meanwhile.
    void Update();

    /// For observers such as the driver: each event's id just before it is delivered, subscribed to or not.
    Engine::Signal<std::string_view> delivering;

private:
    enum class Form { Plain, WithPayload };
    struct SubscribeData {
        Engine::OwnerId targetId = -1;
        Form form = Form::Plain;
        Handler callback;
    };
    struct Event {
        std::string id;
        Payload payload;
    };
    using Subscribers = std::vector<std::unique_ptr<SubscribeData>>;

    void AddSub(std::string_view msgId, Form form, Handler callback);
    void Notice(const Event& event);
    void DropDeadOwners(const Subscribers& subscribers);

    std::map<std::string, Subscribers, std::less<>> subscribers_;
    std::unordered_map<Engine::OwnerId, std::vector<std::string>> eventsOfOwner_;
    MyQueue<SubscribeData> pool_;
    std::deque<Event> pending_;
};

/// Short for `PubSubManager::instance().Publish`.
void Publish(std::string_view msgId, Payload param = {});

}  // namespace Kestrune
