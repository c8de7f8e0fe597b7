/*
 * Queues requests by key and starts one load at a time. OnComplete takes the front key and its
 * waiters, then Serve caches the asset with one reference per waiter and delivers it, or Refuse
 * ends the requests that have a failure callback; LoadNext then moves on. The state stays Loading
 * during these callbacks, so a request made from one for an uncached key joins the queue instead
 * of starting a second load.
 */
#include "framework/core/adr_res_manager.h"

#include <algorithm>

namespace AdrRes {

using namespace Engine;

void AdrResManager::Request(const std::string& key, Starter start, Waiter waiter) {
    if (const auto cached = cache_.find(key); cached != cache_.end()) {
        ++cached->second.resCount;
        // A copy, for the callback may release the key.
        const AnyAsset asset = cached->second.handle;
        return waiter.deliver(asset);
    }
    if (std::ranges::find(queue_, key, &QueuedKey::key) == queue_.end()) queue_.push_back({key, start});
    waiters_[key].push_back(std::move(waiter));
    if (state_ == AdrLoadType::None) LoadNext();
}

void AdrResManager::LoadNext() {
    state_ = queue_.empty() ? AdrLoadType::None : AdrLoadType::Loading;
    if (state_ == AdrLoadType::Loading) queue_.front().start(queue_.front().key);
}

void AdrResManager::OnComplete(const AnyAsset& asset) {
    const std::string key = std::move(queue_.front().key);
    queue_.pop_front();
    // Taken out of the map first, so a callback that asks for this key again adds to a new list,
    // not to the one being walked.
    std::vector<Waiter> waiters = std::move(waiters_.extract(key).mapped());
    // One whose owner has gone would never give its reference back.
    std::erase_if(waiters, [](const Waiter& waiter) { return !waiter.deliver; });

    asset ? Serve(key, asset, waiters) : Refuse(key, waiters);
    LoadNext();
}

void AdrResManager::Serve(const std::string& key, const AnyAsset& asset, const std::vector<Waiter>& waiters) {
    if (waiters.empty()) return;
    // The full count goes in before any delivery: with three waiters it is 3, so a release inside
    // the first callback leaves 2 and the asset stays cached for the rest.
    cache_[key] = {static_cast<int>(waiters.size()), asset};
    // An earlier delivery may have destroyed this waiter's owner; its share is then given back
    // here.
    for (const Waiter& waiter : waiters) waiter.deliver ? waiter.deliver(asset) : Release(key);
}

void AdrResManager::Refuse(const std::string& key, const std::vector<Waiter>& waiters) {
    Log::Error("Can't find {0} ResObj,Please check the address", key);
    for (const Waiter& waiter : waiters) {
        // Kept without a place in the queue, so these wait until another request queues the key.
        if (!waiter.onFailed) waiters_[key].push_back(waiter);
    }
    for (const Waiter& waiter : waiters) waiter.onFailed();
}

void AdrResManager::Release(std::string_view key) {
    auto& cache = instance().cache_;
    const auto cached = cache.find(key);
    if (cached != cache.end() && --cached->second.resCount < 1) cache.erase(cached);
}

int AdrResManager::ResCount(std::string_view key) {
    const auto& cache = instance().cache_;
    const auto cached = cache.find(key);
    return cached == cache.end() ? 0 : cached->second.resCount;
}

std::shared_ptr<const SceneLoad> AdrResManager::LoadAsyncScene(std::string sceneKey,
                                                               Callback<const SceneLoad&> callBack) {
    AdrResManager& self = instance();
    const auto load = std::make_shared<SceneLoad>(SceneLoad{std::move(sceneKey)});
    self.sceneCallback_ = std::move(callBack);
    try {
        Runtime::Current().LoadScene(load->key);
    } catch (const Error&) {
        // The callback is not called on this path; the caller reads the failure from the returned
        // status.
        load->status = SceneLoad::Status::Failed;
        Log::Error("Can't Load Scene,Please check key {0} ", load->key);
        return load;
    }
    // The scene is built at the end of a frame: this one or, for a call between frames, the next.
    Tween::Wait(self, 2 * kTick).IgnoreTimeScale().Then(&self, [&self, load] {
        load->status = SceneLoad::Status::Succeeded;
        self.sceneCallback_(*load);
    });
    return load;
}

}  // namespace AdrRes
