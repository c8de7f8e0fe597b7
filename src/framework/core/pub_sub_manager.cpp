/*
 * Queues published events and delivers them once a frame, driven by a component on a node that
 * survives scene loads. Subscriptions are kept by event id, while a second map notes the event ids
 * of each owner, so that dropping an owner visits only its own lists. Before an event goes out,
 * subscribers whose owner has gone are removed. Subscription records come from a pool and are
 * cleared before they go back to it.
 */
#include "framework/core/pub_sub_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Kestrune {
namespace {

class PubSubMono final : public Engine::Component {
    void Update() override { PubSubManager::instance().Update(); }
};

}  // namespace

PubSubManager::PubSubManager() {
    CreatePersistent<PubSubMono>("PubSubMono");
}

void PubSubManager::AddSub(std::string_view msgId, Form form, Handler callback) {
    const Engine::OwnerId targetId = callback.GetOwner()->Id();
    Subscribers& subscribers = subscribers_[std::string(msgId)];
    const auto isTwin = [&](const auto& each) { return each->targetId == targetId && each->form == form; };
    if (std::ranges::any_of(subscribers, isTwin)) return Engine::Log::Error("相同订阅====={}", msgId);

    *subscribers.emplace_back(pool_.Dequeue()) = {targetId, form, std::move(callback)};
    eventsOfOwner_[targetId].emplace_back(msgId);
}

void PubSubManager::unRegister(Engine::OwnerId targetId) {
    const auto owner = eventsOfOwner_.extract(targetId);
    if (!owner) return;
    for (const std::string& msgId : owner.mapped()) unRegister(msgId, targetId);
}

// Leaves the event id in the owner's own list. When the whole owner is dropped later, that id
// simply matches nothing.
void PubSubManager::unRegister(std::string_view msgId, Engine::OwnerId targetId) {
    const auto found = subscribers_.find(msgId);
    if (found == subscribers_.end()) return;
    for (auto& subscriber : found->second) {
        if (subscriber->targetId != targetId) continue;
        *subscriber = {};
        // The move leaves a null pointer in the list, which the erase below takes out, so the list
        // is not changed while it is walked and the others keep their order.
        pool_.Enqueue(std::move(subscriber));
    }
    std::erase(found->second, nullptr);
}

void PubSubManager::Publish(std::string_view msgId, Payload param) {
    pending_.push_back({std::string(msgId), std::move(param)});
}

void PubSubManager::Update() {
    while (!pending_.empty()) {
        const Event event = std::move(pending_.front());
        pending_.pop_front();
        Notice(event);
    }
}

void PubSubManager::Notice(const Event& event) {
    delivering(event.id);
    const auto found = subscribers_.find(event.id);
    if (found == subscribers_.end()) return;
    // Map entries do not move, so this reference holds even if a callback subscribes to a new
    // event id.
    const Subscribers& subscribers = found->second;
    DropDeadOwners(subscribers);

    // By position in the live list, on purpose. When a scene hands over to the next during a delivery, it
    // leaves the list and its successor joins it; the shift keeps the successor from getting the same event,
    // which would otherwise run through every scene of the level.
    for (std::size_t position = 0; position < subscribers.size(); ++position) {
        subscribers[position]->callback(event.payload);
    }
}

void PubSubManager::DropDeadOwners(const Subscribers& subscribers) {
    // Ids are collected first because `unRegister` erases from the very list being walked. An
    // owner found twice is harmless: the second call finds no record of it.
    std::vector<Engine::OwnerId> dead;
    for (const auto& subscriber : subscribers) {
        if (!subscriber->callback) dead.push_back(subscriber->targetId);
    }
    for (const Engine::OwnerId targetId : dead) unRegister(targetId);
}

void Publish(std::string_view msgId, Payload param) {
    PubSubManager::instance().Publish(msgId, std::move(param));
}

}  // namespace Kestrune
