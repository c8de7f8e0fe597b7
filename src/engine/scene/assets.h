// Assets and their loading by key.
//
// A handle is a `shared_ptr`: an asset stays while somebody holds one, and releasing is dropping it. Keys are
// mapped to files by assets/catalogue.yaml; a key that it does not know is a path without an extension.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/draw.h"
#include "engine/core/time.h"

namespace Engine {

class AssetFiles;
class Data;
class Node;
struct Blueprint;

template <class T>
using Handle = std::shared_ptr<const T>;

struct Asset {
    virtual ~Asset() = default;
    /// The last part of its path, or a sprite's id.
    std::string name;
};

struct TextAsset : Asset {
    std::string text;
};

struct AudioClip : Asset {
    std::string file;
    Seconds length{};
};

/// A whole texture, with its size in units.
struct Sprite : Asset {
    std::shared_ptr<const Texture> texture;
    Vec2 size;
    /// The nine-slice border.
    Insets border;
    /// Where its centre was drawn, from the centre of its sheet, y up.
    Vec2 drawnAt;
};

/// The pictures of one sheet. It pins no texture.
class Atlas : public Asset {
public:
    /// Throws if `json` is not a sheet index.
    explicit Atlas(std::string_view json);

    /// Null when the sheet has no such picture.
    Handle<Sprite> GetSprite(std::string_view id) const;
    Vec2 SheetSize() const { return sheetSize_; }

private:
    struct Entry {
        std::string file;
        Rect drawn;
        Insets border;
        mutable std::weak_ptr<const Sprite> inUse;
    };
    Vec2 sheetSize_;
    std::map<std::string, Entry, std::less<>> entries_;
};

/// A tree of nodes to make instances of; see docs/templates.md. It pins no texture.
class Template : public Asset {
public:
    explicit Template(std::shared_ptr<const Blueprint> root) : root_(std::move(root)) {}

    /// Builds the whole tree on top of `parent`'s children, then runs the creation hooks, parent first.
    /// Throws, with file and line, if the template is broken, and then leaves nothing behind.
    Ref<Node> Instantiate(Node& parent) const;
    /// At the top of the scene.
    Ref<Node> Instantiate() const;

private:
    friend class Assets;
    std::shared_ptr<const Blueprint> root_;
};

/// `T` is `Template`, `Atlas`, `Sprite`, `AudioClip` or `TextAsset`.
class Assets {
public:
    explicit Assets(const AssetFiles& files);
    ~Assets();

    /// Null when there is no such asset. A broken one throws.
    template <class T>
    Handle<T> Load(std::string_view key);

    /// Answers in the next frame, never inside the call; with null if the asset is missing or broken (which
    /// is logged). A load that an answer asks for is answered in the same frame, after it.
    template <class T>
    void LoadAsync(std::string key, Callback<Handle<T>> done) {
        requests_.push_back([this, key = std::move(key), done = std::move(done)] {
            Handle<T> asset;
            if (done) RunGuarded(done.GetOwner(), [&] { asset = Load<T>(key); });
            done(asset);
        });
    }

    /// The parsed YAML file at a path without its extension; throws if it is missing or broken.
    Data ReadYaml(const std::string& path);

    /// A template that is loaded and still held by somebody; null for any other, which is not loaded now.
    Handle<Template> LoadedTemplate(std::string_view key);
    /// The pictures of the sheets that an instance of `layout` would show, as far as its fields name them by
    /// `sheet#id` or by an id in the node's sheet. It builds nothing.
    std::vector<Handle<Sprite>> PicturesOf(const Template& layout);

private:
    friend class Runtime;
    struct Caches;

    void BeginFrame();
    void Deliver();
    /// The path, without extension, of the first file that `key` maps to; empty if there is none.
    std::string Locate(std::string_view key, std::string_view extension);
    Handle<Atlas> AtlasAt(const std::string& path);

    const AssetFiles& files_;
    std::unique_ptr<Caches> caches_;
    std::vector<std::function<void()>> requests_;
    std::vector<std::function<void()>> due_;
};

template <>
Handle<Template> Assets::Load(std::string_view key);
template <>
Handle<Atlas> Assets::Load(std::string_view key);
template <>
Handle<Sprite> Assets::Load(std::string_view key);
template <>
Handle<AudioClip> Assets::Load(std::string_view key);
template <>
Handle<TextAsset> Assets::Load(std::string_view key);

}  // namespace Engine
