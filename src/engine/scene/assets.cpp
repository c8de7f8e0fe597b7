/*
 * Turns asset keys into files and files into shared, read-only assets. Each Load asks Locate for a
 * path, which tries the catalogue's patterns and then the key itself, and builds the asset from
 * the file found there. Atlases and base templates stay cached, sprites and templates are shared
 * while somebody holds them, and sounds and texts are made anew on each load. Asynchronous loads
 * wait in requests_, move to due_ in BeginFrame and are answered in Deliver, so the two must be
 * called in turn, once a frame.
 */
#include "engine/scene/assets.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/scene/blueprint.h"

namespace Engine {
namespace {

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string LastPart(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

/// What `key` stands for under one line of the catalogue; nothing if it does not match the pattern.
std::optional<std::string> Translate(std::string_view key, std::string_view pattern, std::string target) {
    const std::size_t gap = pattern.find("{}");
    if (gap == std::string_view::npos) return key == pattern ? std::optional(target) : std::nullopt;
    // The length test keeps prefix and suffix from sharing characters: "aba" starts and ends as
    // "ab{}ba" asks, but 3 + 2 < 6 turns it down.
    if (key.size() + 2 < pattern.size() || !key.starts_with(pattern.substr(0, gap)) ||
        !key.ends_with(pattern.substr(gap + 2))) {
        return std::nullopt;
    }
    // With the pattern "icons/{}" and the target "art/icons#{}", the key "icons/sword" has 11 + 2
    // - 8 = 5 characters in the gap, "sword", and becomes "art/icons#sword".
    return target.replace(target.find("{}"), 2, key.substr(gap, key.size() + 2 - pattern.size()));
}

}  // namespace

// A missing size, picture list, rect or file throws a JSON exception, which AtlasAt turns into an
// Error; a missing border means none.
Atlas::Atlas(std::string_view json) {
    const auto index = nlohmann::json::parse(json);
    const auto size = index.at("size").get<std::array<float, 2>>();
    sheetSize_ = {size[0], size[1]};
    for (const auto& [id, picture] : index.at("pictures").items()) {
        const auto [x, y, width, height] = picture.at("rect").get<std::array<float, 4>>();
        const auto [left, top, right, bottom] = picture.value("border", std::array<float, 4>{});
        // From the sheet's top-left corner with y down to its centre with y up. In a sheet of 100
        // by 100, the rect 10, 20, 30, 40 has its centre at (25, 40), which becomes (-25, 10).
        const Vec2 centre = (Vec2{x + width / 2, y + height / 2} - sheetSize_ / 2) * Vec2{1, -1};
        entries_[id] = {
            picture.at("file"), Rect::Around(centre, {width, height}), {left, top, right, bottom}};
    }
}

Handle<Sprite> Atlas::GetSprite(std::string_view id) const {
    const auto found = entries_.find(id);
    if (found == entries_.end()) return nullptr;
    const Entry& entry = found->second;
    // Callers share one sprite, and through it one texture, while any of them holds it. Once the
    // last handle is gone the lock fails and a new pair is made.
    if (auto shared = entry.inUse.lock()) return shared;

    auto texture = std::make_shared<Texture>();
    texture->file = entry.file;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = id;
    sprite->texture = std::move(texture);
    sprite->size = entry.drawn.Size();
    sprite->border = entry.border;
    sprite->drawnAt = entry.drawn.Centre();
    entry.inUse = sprite;
    return sprite;
}

// What outlives a single load. The catalogue is read once, and a missing one is remembered as
// empty. Templates are held weakly, so the cache alone keeps none alive.
struct Assets::Caches {
    std::optional<Data> catalogue;
    /// Only files that others build on: there are few, and they are read over and over.
    std::map<std::string, Data> bases;
    // Held for good: an atlas is just an index, and its entries refer weakly to their sprites.
    std::map<std::string, Handle<Atlas>, std::less<>> atlases;
    std::map<std::string, std::weak_ptr<const Template>> templates;
};

Assets::Assets(const AssetFiles& files) : files_(files), caches_(std::make_unique<Caches>()) {}

Assets::~Assets() = default;

// Replaces whatever is in due_, so Deliver has to have emptied it since the last call.
void Assets::BeginFrame() {
    due_ = std::exchange(requests_, {});
}

// A load that an answer asks for is answered in the same pass, so a chain of loads, one after another, takes
// one frame and not one a load. Loads asked for earlier in the frame wait for the next, as before.
void Assets::Deliver() {
    constexpr int kMostPasses = 32;
    // Set aside so that, during the passes, requests_ collects nothing but what the answers ask
    // for.
    std::vector<std::function<void()>> earlier = std::exchange(requests_, {});
    // If A's answer loads B and B's loads C, three passes answer all of them. The limit stops a
    // chain that never ends from holding up the frame; what is left over joins the queue for the
    // next one, behind the earlier requests.
    for (int pass = 0; pass < kMostPasses && !due_.empty(); ++pass) {
        // The exchange moves the list into a temporary that lives as long as the loop.
        for (const auto& request : std::exchange(due_, {})) request();
        due_ = std::exchange(requests_, {});
    }
    earlier.insert(earlier.end(), std::make_move_iterator(due_.begin()), std::make_move_iterator(due_.end()));
    due_.clear();
    requests_ = std::move(earlier);
}

Data Assets::ReadYaml(const std::string& path) {
    const auto text = files_.Read(path + ".yaml");
    if (!text) throw Error("{}.yaml is missing", path);
    return Data::ParseYaml(*text, path);
}

std::string Assets::Locate(std::string_view key, std::string_view extension) {
    if (!caches_->catalogue)
        caches_->catalogue = files_.Exists("catalogue.yaml") ? ReadYaml("catalogue") : Data{};
    const auto exists = [&](const std::string& path) {
        // The part after '#' names a picture inside the file, so it is cut off for this test but
        // stays in the returned path: "art/icons#sword" looks for "art/icons.sheet.json".
        return files_.Exists(path.substr(0, path.find('#')).append(extension));
    };
    // The first match whose file exists wins. A match without a file falls through, so a later
    // line can serve as a fallback, and the bare key comes last.
    for (const auto& [pattern, target] : caches_->catalogue->Entries()) {
        if (const auto path = Translate(key, pattern, target.AsString()); path && exists(*path)) return *path;
    }
    return exists(std::string(key)) ? std::string(key) : "";
}

Handle<Atlas> Assets::AtlasAt(const std::string& path) {
    if (const auto found = caches_->atlases.find(path); found != caches_->atlases.end()) return found->second;
    try {
        auto atlas = std::make_shared<Atlas>(files_.Read(path + ".sheet.json").value_or(""));
        atlas->name = LastPart(path);
        return caches_->atlases[path] = std::move(atlas);
    } catch (const nlohmann::json::exception& exception) {
        // The parser sees only text, so the file's name is added here.
        throw Error("{}.sheet.json: {}", path, exception.what());
    }
}

template <>
Handle<Atlas> Assets::Load(std::string_view key) {
    // A key that is the path of a loaded atlas needs neither the catalogue nor the disk.
    // Load<Sprite> and PicturesOf profit from this when they pass on a sheet's path.
    if (const auto found = caches_->atlases.find(key); found != caches_->atlases.end()) return found->second;
    const std::string path = Locate(key, ".sheet.json");
    return path.empty() ? nullptr : AtlasAt(path);
}

template <>
Handle<Sprite> Assets::Load(std::string_view key) {
    // A key with '#' skips Locate here, and its sheet part is looked up by Load<Atlas>. Any other
    // key must map to a path with '#', or the result is null.
    const std::string path =
        key.find('#') != std::string_view::npos ? std::string(key) : Locate(key, ".sheet.json");
    const std::size_t mark = path.find('#');
    const Handle<Atlas> atlas = mark == std::string::npos ? nullptr : Load<Atlas>(path.substr(0, mark));
    return atlas ? atlas->GetSprite(path.substr(mark + 1)) : nullptr;
}

template <>
Handle<Template> Assets::Load(std::string_view key) {
    const std::string path = Locate(key, ".yaml");
    if (path.empty()) return nullptr;
    // Indexing adds an empty entry for a new path; its lock gives null and loading goes on. Keys
    // that lead to the same path share one template.
    if (auto shared = caches_->templates[path].lock()) return shared;

    // Supplies the templates that this one builds on. Their names are plain paths, not catalogue
    // keys, and a missing one is reported through the value that named it.
    const TemplateSource source = [this](const Data& use) {
        const std::string& base = use.AsString();
        if (const auto found = caches_->bases.find(base); found != caches_->bases.end()) return found->second;
        if (!files_.Exists(base + ".yaml")) use.Fail("there is no template '" + base + "'");
        return caches_->bases.emplace(base, ReadYaml(base)).first->second;
    };
    auto loaded = std::make_shared<Template>(ResolveTemplate(LastPart(path), ReadYaml(path), source));
    loaded->name = LastPart(path);
    caches_->templates[path] = loaded;
    return loaded;
}

Handle<Template> Assets::LoadedTemplate(std::string_view key) {
    // Uses find, so asking adds no entry. An unknown key gives an empty path, under which Load
    // stores nothing.
    const std::string path = Locate(key, ".yaml");
    const auto found = caches_->templates.find(path);
    return found == caches_->templates.end() ? nullptr : found->second.lock();
}

// Tries every scalar in the components as a picture name and drops those that lead to none. The
// returned handles keep the sprites in use; a picture named twice appears twice.
std::vector<Handle<Sprite>> Assets::PicturesOf(const Template& layout) {
    std::vector<Handle<Sprite>> pictures;
    const auto add = [&](const std::string& sheet, const std::string& name) {
        // In a node with the sheet "art/icons", the value "sword" becomes "art/icons#sword"; a
        // name with '#' or '/' is taken as it stands.
        const std::string key =
            name.find_first_of("#/") == std::string::npos && !sheet.empty() ? sheet + "#" + name : name;
        const std::size_t mark = key.find('#');
        // A colour, or a path, which would take a look at the disk.
        if (mark == std::string::npos || mark == 0 || key.find('/', mark) != std::string::npos) return;
        const Handle<Atlas> atlas = Load<Atlas>(key.substr(0, mark));
        if (auto sprite = atlas ? atlas->GetSprite(key.substr(mark + 1)) : nullptr)
            pictures.push_back(std::move(sprite));
    };
    const std::function<void(const Data&, const std::string&)> scan = [&](const Data& value,
                                                                          const std::string& sheet) {
        if (value.IsScalar()) {
            add(sheet, value.AsString());
        } else if (value.IsList()) {
            for (const Data& item : value.Items()) scan(item, sheet);
        } else if (value.IsMap()) {
            for (const auto& entry : value.Entries()) scan(entry.second, sheet);
        }
    };
    const std::function<void(const Blueprint&)> walk = [&](const Blueprint& node) {
        // Ids are read against the node's own sheet; the walk hands no sheet down to the children.
        const std::string sheet = node.sheet.IsNull() ? "" : node.sheet.AsString();
        for (const auto& component : node.components) scan(component.second, sheet);
        for (const auto& child : node.children) walk(*child);
    };
    walk(*layout.root_);
    return pictures;
}

// Reads the length but keeps no sound data, just the file's name. A missing file gives null, while
// one without a readable length throws.
template <>
Handle<AudioClip> Assets::Load(std::string_view key) {
    const std::string path = Locate(key, ".ogg");
    if (path.empty()) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = LastPart(path);
    clip->file = path + ".ogg";
    const auto length = files_.SoundLength(clip->file);
    if (!length) throw Error("{} is damaged", clip->file);
    clip->length = *length;
    return clip;
}

template <>
Handle<TextAsset> Assets::Load(std::string_view key) {
    // The whole catalogue is tried for .json before .txt, so a .json file wins if a key leads to
    // both.
    for (const char* extension : {".json", ".txt"}) {
        const std::string path = Locate(key, extension);
        auto text = path.empty() ? std::nullopt : files_.Read(path + extension);
        if (!text) continue;
        auto asset = std::make_shared<TextAsset>();
        asset->name = LastPart(path);
        asset->text = std::move(*text);
        return asset;
    }
    return nullptr;
}

}  // namespace Engine
