// The game's door to asset loading by key.
//
// Invariants: keys load one at a time in the order first asked for; one load serves every request made for
// its key meanwhile; an asset stays cached until each request that was served has been released.
//
//     AdrResManager::LoadAssetAsync<Engine::Template>(key, {this, &Page::OnLayout}, {this,
//     &Page::OnNoLayout});
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/singleton.h"

namespace AdrRes {

enum class AdrLoadType { None, Loading };

struct SceneLoad {
    enum class Status { Loading, Succeeded, Failed };

    std::string key;
    Status status = Status::Loading;
};

class AdrResManager final : public Kestrune::Singleton<AdrResManager> {
public:
    /// A cached key is served inside the call. If the load fails, that is logged, `callback` is not called
    /// and `onFailed` ends the request; a request without one waits on for a later load of its key.
    template <class T>
    static void LoadAssetAsync(std::string_view key, Engine::Callback<Engine::Handle<T>> callback,
                               Engine::Callback<> onFailed = {}) {
        if (!callback) return;
        const auto owner = callback.GetOwner();
        Delivery deliver{owner,
                         [callback = std::move(callback), key = std::string(key)](const AnyAsset& asset) {
                             const auto typed = std::dynamic_pointer_cast<const T>(asset);
                             if (!typed)
                                 throw Engine::Error("{} is no {}", key, Engine::ClassName(typeid(T)));
                             callback(typed);
                         }};
        instance().Request(std::string(key), &StartLoad<T>, {std::move(deliver), std::move(onFailed)});
    }
    template <class T, class Owner, class Function>
    requires std::is_pointer_v<Owner> || std::is_convertible_v<Owner, Engine::Ref<const Engine::Object>>
    static void LoadAssetAsync(std::string_view key, const Owner& owner, Function function,
                               Engine::Callback<> onFailed = {}) {
        LoadAssetAsync<T>(key, Engine::Callback<Engine::Handle<T>>{owner, std::move(function)},
                          std::move(onFailed));
    }

    /// Gives back one reference. A key that is not cached is ignored.
    static void Release(std::string_view key);
    /// The references held on a key; 0 when it is not cached.
    static int ResCount(std::string_view key);

    /// Replaces the open scene, outside the queue and the cache. Only the latest `callBack` is kept.
    static std::shared_ptr<const SceneLoad> LoadAsyncScene(std::string sceneKey,
                                                           Engine::Callback<const SceneLoad&> callBack);

private:
    using AnyAsset = Engine::Handle<Engine::Asset>;
    using Delivery = Engine::Callback<const AnyAsset&>;
    using Starter = void (*)(const std::string& key);

    struct AdrResInfo {
        int resCount = 0;
        AnyAsset handle;
    };
    struct Waiter {
        Delivery deliver;
        Engine::Callback<> onFailed;
    };
    struct QueuedKey {
        std::string key;
        Starter start;
    };

    template <class T>
    static void StartLoad(const std::string& key) {
        Engine::Runtime::Current().GetAssets().LoadAsync<T>(key, {&instance(), &AdrResManager::OnComplete});
    }

    void Request(const std::string& key, Starter start, Waiter waiter);
    void LoadNext();
    void OnComplete(const AnyAsset& asset);
    void Serve(const std::string& key, const AnyAsset& asset, const std::vector<Waiter>& waiters);
    void Refuse(const std::string& key, const std::vector<Waiter>& waiters);

    std::map<std::string, AdrResInfo, std::less<>> cache_;
    AdrLoadType state_ = AdrLoadType::None;
    /// While loading, the front is the key being loaded.
    std::deque<QueuedKey> queue_;
    std::map<std::string, std::vector<Waiter>> waiters_;
    Engine::Callback<const SceneLoad&> sceneCallback_;
};

}  // namespace AdrRes
