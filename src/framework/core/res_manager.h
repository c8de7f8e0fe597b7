// A cache of assets and downloaded pictures whose references are given back by owner. The game itself loads
// through `AdrResManager`.
//
// Invariants: one load serves every request made for its path meanwhile. The entry is cached, and all those
// references are counted, before the first callback runs.
//
//     ResManager::instance().Load<Handle<Sprite>>(url, Id(), {this, &Card::ShowPortrait}, ResType::Sprite);
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/my_queue.h"
#include "framework/core/payload.h"
#include "framework/core/singleton.h"

namespace Kestrune {

/// What a request is handed: a `Handle<Sprite>`, a `Handle<Atlas>`, the `Ref<Node>` of a new instance, or a
/// `Handle<Texture>`. It is empty when the asset is missing or of another kind.
enum class ResType { Sprite, SpriteAtlas, Template, Texture };

/// One cached asset.
struct ResData {
    std::string Path;
    int RefCount = 0;
    Engine::Handle<Engine::Asset> Content;

    /// Gives back one reference without touching the owners' records. The last one ends the entry.
    void DelRef();
};

class ResManager final : public Singleton<ResManager> {
public:
    /// Attempts at a download. After the last, the failure is logged and the requests are never answered.
    static constexpr int LoadMax = 3;
    static constexpr std::size_t kMaxDownloadBytes = 16 << 20;
    static constexpr int kMaxPictureSide = 4096;

    /// Takes one reference for `owner`. A cached path is answered inside the call.
    template <class T>
    void Load(const std::string& path, Engine::OwnerId owner, Engine::Callback<T> cb, ResType type) {
        Load<T>(path, "", owner, std::move(cb), type);
    }
    /// `key` names a sprite of the atlas at `path`.
    template <class T>
    void Load(const std::string& path, const std::string& key, Engine::OwnerId owner, Engine::Callback<T> cb,
              ResType type) {
        Delivery deliver;
        if (cb) {
            const auto answerTo = cb.GetOwner();
            deliver = {answerTo, [cb = std::move(cb), key, type](const AnyAsset& asset) {
                           cb(GetContent(asset, key, type).Or<T>());
                       }};
        }
        Serve(path, key.empty() || type != ResType::Sprite ? type : ResType::SpriteAtlas, {owner, deliver});
    }
    /// Gives back every reference that `owner` took.
    void UnLoad(Engine::OwnerId owner);
    /// Null when the path is not cached.
    ResData* GetCache(const std::string& path);

private:
    friend struct ResData;
    using AnyAsset = Engine::Handle<Engine::Asset>;
    using Delivery = Engine::Callback<const AnyAsset&>;

    struct Request {
        Engine::OwnerId Owner = 0;
        Delivery Callback;
    };
    /// One load in progress.
    struct ResLoad {
        int LoadCount = 0;
        std::vector<Request> requests;
    };

    static Payload GetContent(const AnyAsset& asset, const std::string& key, ResType type);

    /// `stored` is the kind of asset to look for at `path`.
    void Serve(const std::string& path, ResType stored, Request request);
    void LoadLocal(const std::string& path, ResType stored);
    void LoadRemot(const std::string& url);
    void LoadComplete(const std::string& path, AnyAsset asset);
    std::vector<Request> EndLoad(const std::string& path);
    void Finish(ResData& data, const std::vector<Request>& requests);
    void DelCache(const std::string& path);

    MyQueue<ResLoad> LoadPool;
    MyQueue<ResData> DataPool;
    std::map<std::string, std::unique_ptr<ResData>> Cache;
    /// A path for each reference.
    std::map<Engine::OwnerId, std::vector<std::string>> KeyToCachePathList;
    std::map<std::string, std::unique_ptr<ResLoad>> loading_;
};

}  // namespace Kestrune
