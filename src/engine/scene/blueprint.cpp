// A node is described in layers: its bases first, then everyone who changes it. Children are worked out only
// when all their layers are known, so a later layer can still set the parameters of an earlier one's base.
#include "engine/scene/blueprint.h"

#include <fmt/format.h>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "engine/scene/registry.h"

namespace Engine {
namespace {

constexpr std::array<std::string_view, 17> kNodeKeys{"active",   "sheet",  "art",  "box",    "hinge", "place",
                                                     "origin",   "at",     "size", "anchor", "pivot", "scale",
                                                     "rotation", "before", "last", "remove", "if"};
// Shared by bases and children: the Draft of a child starts one deeper than its parent, so a
// template that contains itself through a child is stopped too.
constexpr int kDeepestNesting = 64;

using Arguments = std::map<std::string, Data, std::less<>>;

bool IsNodeKey(std::string_view key) {
    return std::ranges::find(kNodeKeys, key) != kNodeKeys.end();
}

bool IsTrue(const Data& value) {
    return !value.IsNull() &&
           !(value.IsScalar() && (value.AsString() == "false" || value.AsString().empty()));
}

// A new key goes to the end and a known one keeps its place. The reference is good only until the
// next key is added to the same map.
Data& Entry(Data::Map& map, const std::string& key) {
    const auto found = std::ranges::find(map, key, &Data::Map::value_type::first);
    return found != map.end() ? found->second : map.emplace_back(key, Data{}).second;
}

/// Adds the keys of `layer` that `arguments` does not have yet.
Arguments Over(Arguments arguments, const Data& layer) {
    for (const auto& [key, value] : layer.Entries()) {
        // A key such as /title describes a child and is no argument. emplace leaves a key that is
        // already there, so the caller's value wins: {a: 1} over {a: 2, b: 3} gives {a: 1, b: 3}.
        if (!key.starts_with('/')) arguments.emplace(key, value);
    }
    return arguments;
}

bool IsParameterUse(const Data& value) {
    if (!value.IsScalar()) return false;
    const std::string& text = value.AsString();
    return text.size() > 1 && text[0] == '$' &&
           (text[1] == '!' || std::isalpha(static_cast<unsigned char>(text[1])) != 0);
}

/// The first of "a|b|c" that is set.
Data LookUp(const std::string& names, const Arguments& scope, const Data& where) {
    const std::size_t bar = names.find('|');
    const std::string name = names.substr(0, bar);
    const auto found = scope.find(name);
    // A node key that nobody set counts as null, so $size|width falls through to width; any other
    // unknown name is an error. Names after the first one that is set are not checked.
    if (found == scope.end() && !IsNodeKey(name)) where.Fail("there is no parameter '" + name + "'");
    if (found != scope.end() && !found->second.IsNull()) return found->second;
    return bar == std::string::npos ? Data{} : LookUp(names.substr(bar + 1), scope, where);
}

Data Substitute(const Data& value, const Arguments& scope) {
    if (IsParameterUse(value)) {
        const std::string& text = value.AsString();
        if (text[1] != '!') return LookUp(text.substr(1), scope, value);
        return value.With(std::string(IsTrue(LookUp(text.substr(2), scope, value)) ? "false" : "true"));
    }
    if (value.IsList()) {
        Data::List items = value.Items();
        for (Data& item : items) item = Substitute(item, scope);
        return value.With(std::move(items));
    }
    if (!value.IsMap()) return value;
    Data::Map entries;
    for (const auto& [key, entry] : value.Entries()) {
        if (key == "params") continue;
        Data result = Substitute(entry, scope);
        // An unset condition must drop the node; left null, the next line would remove the key and
        // the node would stay.
        if (result.IsNull() && key == "if") result = entry.With(std::string("false"));
        // A key whose parameter is unset vanishes, so it cannot overwrite what a base has set. A
        // null written in the template itself stays and does overwrite.
        if (!result.IsNull() || entry.IsNull()) entries.emplace_back(key, std::move(result));
    }
    return value.With(std::move(entries));
}

struct Layer {
    Data description;
    /// The base that the slot it came through gives each child.
    Data slotBase;
};

/// One node in the making.
class Draft {
public:
    Draft(const TemplateSource& source, int depth) : source_(source), depth_(depth) {}

    void ApplyLayers(const std::vector<Layer>& layers) {
        for (auto layer = layers.begin(); layer != layers.end(); ++layer) {
            Arguments later;
            // Goes from the last layer back, as Over keeps what is there: for the first of three
            // layers the third's keys win over the second's.
            for (auto each = layers.end() - 1; each != layer; --each)
                later = Over(std::move(later), each->description);
            const Data& base = layer->slotBase;
            // Only the first layer brings in the slot's base, and only if its own use does not
            // lead there already; a second pass over the file would overwrite what was set since.
            if (!base.IsNull() && layer == layers.begin() &&
                !BuildsOn(layer->description, base.AsString(), 0)) {
                ApplyFile(source_(base), Over(later, layer->description));
            }
            Apply(layer->description, later, {});
        }
    }

    void ApplyFile(const Data& file, Arguments arguments) {
        if (++depth_ > kDeepestNesting) file.Fail("the template builds on itself");
        const Data parameters = file["params"];
        const Arguments scope = Over(arguments, parameters);
        Arguments own;
        for (const auto& [name, fallback] : parameters.Entries()) {
            // The parameters of this file leave the outer arguments and reach its bases only as a
            // fallback. If it declares label and writes label: OK for its base, the base gets OK
            // and not the caller's label.
            arguments.erase(name);
            if (!scope.at(name).IsNull()) own.emplace(name, scope.at(name));
        }
        Apply(Substitute(file, scope), arguments, own);
        // Entered only after the file's own keys are applied. So its line size: $size still sets
        // the node's size, while the size that a user of the file writes is only an argument and
        // is skipped in Apply.
        for (const auto& [name, fallback] : parameters.Entries()) parameters_.insert(name);
        --depth_;
    }

    /// Null for a node that is dropped.
    std::shared_ptr<const Blueprint> Finish(std::string name, const Data& outerSheet) {
        const Data properties = Data{}.With(std::move(properties_));
        if (IsTrue(properties["remove"]) || (!properties["if"].IsNull() && !IsTrue(properties["if"])))
            return nullptr;
        const Data sheet = properties["sheet"].IsNull() ? outerSheet : properties["sheet"];
        Blueprint blueprint{std::move(name), properties, std::move(components_), sheet, outerSheet};
        for (const auto& [childName, layers] : children_) {
            Draft draft(source_, depth_ + 1);
            draft.ApplyLayers(layers);
            if (auto child = draft.Finish(childName, sheet)) blueprint.children.push_back(std::move(child));
        }
        Arrange(blueprint.children);
        return std::make_shared<const Blueprint>(std::move(blueprint));
    }

private:
    static void Arrange(std::vector<std::shared_ptr<const Blueprint>>& children) {
        std::ranges::stable_partition(children,
                                      [](const auto& child) { return !IsTrue(child->properties["last"]); });
        // Walks a copy, because the list changes under way. With b and c both placed before a, [a,
        // b, c] becomes [b, a, c] and then [b, c, a], so they keep their order.
        for (const auto& child : std::vector(children)) {
            const Data before = child->properties["before"];
            if (before.IsNull()) continue;
            std::erase(children, child);
            const auto sibling = std::ranges::find(children, before.AsString(), &Blueprint::name);
            // The child is already out of the list, so naming itself ends here, as does naming a
            // sibling that was dropped.
            if (sibling == children.end()) before.Fail("there is no sibling '" + before.AsString() + "'");
            children.insert(sibling, child);
        }
    }

    // A base that is still a parameter cannot be followed any further. The depth limit ends a
    // circle of bases with false; ApplyFile is what reports it.
    bool BuildsOn(const Data& description, const std::string& path, int depth) const {
        return depth < kDeepestNesting &&
               std::ranges::any_of(description["use"].Items(), [&](const Data& base) {
                   return base.AsString() == path ||
                          (!IsParameterUse(base) && BuildsOn(source_(base), path, depth + 1));
               });
    }

    /// A base sees the `outer` arguments first, then the description's keys, then the `inherited` parameters.
    void Apply(const Data& description, const Arguments& outer, Arguments inherited) {
        if (const Data::List bases = description["use"].Items(); !bases.empty()) {
            Arguments arguments = Over(outer, description);
            arguments.merge(inherited);
            for (const Data& base : bases) ApplyFile(source_(base), arguments);
        }
        // The bases have entered their slots by now, so a description can fill or redefine them.
        // Its own slots go in before any key is applied, so it can fill those as well.
        for (const auto& [name, slot] : Data::Map(description["slots"].Entries())) {
            slot.AllowOnly({"path", "each"});
            slots_[name] = slot;
        }
        for (const auto& [key, value] : description.Entries()) {
            if (key != "use" && key != "slots" && !parameters_.contains(key)) ApplyKey(key, value);
        }
    }

    void ApplyKey(const std::string& key, const Data& value) {
        if (key.starts_with('/')) {
            AddLayer(key.substr(1), value);
        } else if (const auto slot = slots_.find(key); slot != slots_.end()) {
            FillSlot(slot->second, value);
        } else if (IsNodeKey(key)) {
            Entry(properties_, key) = value;
            // art: coin also stands for Image: {sprite: coin}. A null art changes only the
            // property.
            if (key == "art" && !value.IsNull()) SetFields("Image", value.With(Data::Map{{"sprite", value}}));
        } else if (Registry::Find(key) != nullptr) {
            SetFields(key, value);
        } else {
            value.Fail("'" + key + "' is not a key, a parameter, a slot or a class");
        }
    }

    void SetFields(const std::string& className, const Data& fields) {
        // Created even when there are no fields, so naming the class alone adds the component.
        Data& component = Entry(components_, className);
        Data::Map merged = component.Entries();
        for (const auto& [name, value] : fields.Entries()) Entry(merged, name) = value;
        component = fields.With(std::move(merged));
    }

    void FillSlot(const Data& slot, const Data& children) {
        const std::string path = slot["path"].AsString();
        for (const auto& [name, child] : children.Entries()) {
            Data::Map entries = child.Entries();
            // With path panel/list and a child row, the base travels along as far as the Draft of
            // list, where AddLayer takes it out. A name with a slash reaches into a child and gets
            // no base.
            if (name.find('/') == std::string::npos && !slot["each"].IsNull())
                entries.emplace_back(kSlotBase, slot["each"]);
            AddLayer(path == "." ? name : fmt::format("{}/{}", path, name), child.With(std::move(entries)));
        }
    }

    void AddLayer(const std::string& path, const Data& description) {
        const std::size_t slash = path.find('/');
        const std::string name = path.substr(0, slash);
        auto child = std::ranges::find(children_, name, &decltype(children_)::value_type::first);
        if (slash != std::string::npos) {
            if (child == children_.end()) description.Fail("there is no child '" + name + "'");
            // Peels off one name: panel/list/row adds a layer with the key /list/row to panel,
            // whose Draft passes one with /row on to list.
            child->second.push_back({description.With(Data::Map{{path.substr(slash), description}})});
            return;
        }
        if (child == children_.end()) child = children_.insert(child, {name, {}});
        Data::Map entries = description.Entries();
        std::erase_if(entries, [](const auto& entry) { return entry.first == kSlotBase; });
        child->second.push_back({description.With(std::move(entries)), description[kSlotBase]});
    }

    /// Carries a slot's base down the path to its child; no YAML key is spelt like this.
    static constexpr std::string_view kSlotBase = "\n";

    const TemplateSource& source_;
    int depth_;
    Data::Map properties_;
    Data::Map components_;
    std::vector<std::pair<std::string, std::vector<Layer>>> children_;
    std::set<std::string> parameters_;
    std::map<std::string, Data> slots_;
};

}  // namespace

std::shared_ptr<const Blueprint> ResolveTemplate(std::string name, const Data& file,
                                                 const TemplateSource& source) {
    Draft draft(source, 0);
    // Without arguments the parameters take their defaults, and the root has no outer sheet.
    draft.ApplyFile(file, {});
    auto root = draft.Finish(std::move(name), {});
    if (!root) file.Fail("a template cannot drop its own root");
    return root;
}

}  // namespace Engine
