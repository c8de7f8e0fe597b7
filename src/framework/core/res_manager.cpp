/*
 * Answers requests for assets from a cache, or starts a load and lets later requests for the same
 * path join it. A path goes to the asset loader or to HTTP, and a successful load of either kind
 * ends in `LoadComplete`, which caches the result, closes the load and answers all who waited.
 * Each reference is noted under its owner, so `UnLoad` can give them back together, and the last
 * one returns the entry to the pool.
 */
#include "framework/core/res_manager.h"

#include "engine/core/log.h"
#include "framework/net/url.h"

namespace Kestrune {

using namespace Engine;

namespace {

/// Whether "http", at most one more character and "://" stand anywhere in the path.
bool IsRemote(std::string_view path) {
    constexpr std::string_view kScheme = "http";
    for (std::size_t at = path.find(kScheme); at != std::string_view::npos; at = path.find(kScheme, at + 1)) {
        if (path.substr(at + kScheme.size()).find("://") <= 1) return true;
    }
    return false;
}

bool IsDownloadable(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

Handle<Sprite> WholeSprite(Handle<Texture> texture, Vec2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->size = size;
    return sprite;
}

/// Null unless the reply is a picture of a bearable size.
Handle<Sprite> DownloadedPicture(const HttpResponse& response) {
    if (response.result != HttpResponse::Result::Success) return nullptr;
    auto pixels =
        Runtime::Current().GetPlatform().assets.DecodePicture(response.body, ResManager::kMaxPictureSide);
    if (!pixels) return nullptr;
    // Read before the pixels are moved into the texture.
    const Vec2 size{pixels->width, pixels->height};
    auto texture = std::make_shared<Texture>();
    texture->pixels = std::move(*pixels);
    return WholeSprite(std::move(texture), size);
}

}  // namespace

void ResData::DelRef() {
    // `DelCache` clears this record and hands it to the pool, so nothing here may be used after
    // the call.
    if (--RefCount <= 0) ResManager::instance().DelCache(Path);
}

Payload ResManager::GetContent(const AnyAsset& asset, const std::string& key, ResType type) {
    const auto picture = std::dynamic_pointer_cast<const Sprite>(asset);
    const auto atlas = std::dynamic_pointer_cast<const Atlas>(asset);
    const auto layout = std::dynamic_pointer_cast<const Template>(asset);
    switch (type) {
        case ResType::Sprite:
            // With a key the asset at the path is an atlas, and the sprite is picked from it by
            // name.
            if (!key.empty()) return atlas ? atlas->GetSprite(key) : nullptr;
            // Each request gets a sprite object of its own, which shares the cached texture.
            return picture ? WholeSprite(picture->texture, picture->size) : nullptr;
        case ResType::SpriteAtlas: return atlas;
        case ResType::Template: return layout ? layout->Instantiate() : nullptr;
        case ResType::Texture: return picture ? picture->texture : nullptr;
    }
    return {};
}

ResData* ResManager::GetCache(const std::string& path) {
    const auto found = Cache.find(path);
    return found == Cache.end() ? nullptr : found->second.get();
}

void ResManager::Serve(const std::string& path, ResType stored, Request request) {
    if (ResData* data = GetCache(path)) return Finish(*data, {std::move(request)});

    const auto [load, isNew] = loading_.try_emplace(path);
    if (isNew) load->second = LoadPool.Dequeue();
    // Queued before the load starts, because a load can end inside the call, as a refused URL
    // does; `EndLoad` would then take a list without this request. `load` must not be used after
    // that either.
    load->second->requests.push_back(std::move(request));
    if (isNew) IsRemote(path) ? LoadRemot(path) : LoadLocal(path, stored);
}

void ResManager::LoadLocal(const std::string& path, ResType stored) {
    Assets& assets = Runtime::Current().GetAssets();
    const auto complete = [this, path](AnyAsset asset) { LoadComplete(path, std::move(asset)); };
    switch (stored) {
        case ResType::SpriteAtlas: return assets.LoadAsync<Atlas>(path, {this, complete});
        case ResType::Template: return assets.LoadAsync<Template>(path, {this, complete});
        case ResType::Sprite:
        case ResType::Texture: return assets.LoadAsync<Sprite>(path, {this, complete});
    }
}

void ResManager::LoadRemot(const std::string& url) {
    // Each failed reply calls this method again. Calls 1 to 3 send a request; the fourth finds 4 >
    // 3 and gives up. The waiting requests are then discarded with no reference counted, and a
    // later request for the URL starts again from zero.
    if (!IsDownloadable(url) || ++loading_.at(url)->LoadCount > LoadMax) {
        Log::Error("Load Remot Resource Error URL ={}", LoggableUrl(url));
        EndLoad(url);
        return;
    }
    const auto onResponse = [this, url](const HttpResponse& response) {
        const Handle<Sprite> picture = DownloadedPicture(response);
        picture ? LoadComplete(url, picture) : LoadRemot(url);
    };
    Runtime::Current().GetPlatform().http.Send({.url = url, .maxBodyBytes = kMaxDownloadBytes},
                                               Callback<const HttpResponse&>{this, onResponse});
}

void ResManager::LoadComplete(const std::string& path, AnyAsset asset) {
    ResData& data = *(Cache[path] = DataPool.Dequeue());
    // The new entry starts with no references; `Finish` adds one for each request. A null asset is
    // cached like any other.
    data = {.Path = path, .Content = std::move(asset)};
    // The load is closed before any callback runs, so a callback that asks for this path again is
    // served from the cache.
    Finish(data, EndLoad(path));
}

std::vector<ResManager::Request> ResManager::EndLoad(const std::string& path) {
    // The path must have a load in progress. The record is emptied, its attempt count included,
    // before the pool gets it back.
    std::unique_ptr<ResLoad> load = std::move(loading_.extract(path).mapped());
    std::vector<Request> requests = std::exchange(*load, {}).requests;
    LoadPool.Enqueue(std::move(load));
    return requests;
}

void ResManager::Finish(ResData& data, const std::vector<Request>& requests) {
    // Counting comes first: with two owners waiting the count is 2, so if the first callback
    // unloads its own owner it falls to 1 and the entry stays for the second.
    for (const Request& request : requests) {
        ++data.RefCount;
        KeyToCachePathList[request.Owner].push_back(data.Path);
    }
    // A callback may unload the entry.
    const AnyAsset content = data.Content;
    for (const Request& request : requests) request.Callback(content);
}

void ResManager::UnLoad(OwnerId owner) {
    // The list is taken out of the map before any reference is given back. A path that the owner
    // loaded twice stands in it twice and gives back two.
    const auto record = KeyToCachePathList.extract(owner);
    if (record.empty()) return;
    for (const std::string& path : record.mapped()) {
        if (ResData* data = GetCache(path)) data->DelRef();
    }
}

void ResManager::DelCache(const std::string& path) {
    // `path` may be the entry's own `Path`, which the reset below empties, so it is used only for
    // this lookup.
    auto entry = Cache.extract(path);
    if (entry.empty()) return;
    *entry.mapped() = {};
    DataPool.Enqueue(std::move(entry.mapped()));
}

}  // namespace Kestrune
