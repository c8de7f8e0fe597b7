/*
 * Turns the template values of one component into typed fields: asset names into loaded handles,
 * paths into nodes and dotted names into callbacks. A lookup that finds nothing ends in Fail at
 * the place of the value. Take notes each name that is asked for, and RejectUnread checks the
 * values against those notes, so it belongs after the component has read its fields.
 */
#include "engine/scene/fields.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

template <class T>
Handle<T> Require(const std::string& key, std::string_view kind, const Data& where) {
    if (auto asset = Runtime::Current().GetAssets().Load<T>(key)) return asset;
    where.Fail("there is no " + std::string(kind) + " '" + key + "'");
}

/// Follows "Name/rest" from the node called Name that is nearest to `from`.
Ref<Node> FindNearest(Node& from, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    // Climbs from the node towards the root and searches each ancestor with its descendants. The
    // first match decides: if the rest of the path is not below it, the result is null and the
    // climb does not go on.
    for (Ref<Node> around = from; around; around = around->Parent()) {
        const Ref<Node> found = around->Name() == name ? around : around->FindDescendant(name);
        if (found) return slash == std::string::npos ? found : found->Find(path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace

Fields::Fields(Data values, Node& node, std::string sheet, Vec2 sheetSize)
    : values_(std::move(values)), node_(node), sheet_(std::move(sheet)), sheetSize_(sheetSize) {}

Data Fields::Take(std::string_view name) {
    taken_.emplace_back(name);
    return values_[name];
}

void Fields::RejectUnread() const {
    for (const auto& [name, value] : values_.Entries()) {
        if (std::ranges::find(taken_, name) == taken_.end()) value.Fail("unknown field '" + name + "'");
    }
}

void Fields::Convert(const Data& value, Insets& out) const {
    const auto widths = value.IsScalar() ? std::vector(4, value.AsFloat()) : value.AsFloats(4);
    out = {widths[0], widths[1], widths[2], widths[3]};
}

void Fields::Convert(const Data& value, Handle<Sprite>& out) const {
    const std::string& name = value.AsString();
    // On the sheet ui/shop the name coin becomes ui/shop#coin; a name with # or / is taken as
    // complete.
    out = Require<Sprite>(name.find_first_of("#/") == std::string::npos ? sheet_ + "#" + name : name,
                          "picture", value);
}

void Fields::Convert(const Data& value, Handle<Atlas>& out) const {
    out = Require<Atlas>(value.AsString(), "sheet", value);
}

void Fields::Convert(const Data& value, Handle<AudioClip>& out) const {
    out = Require<AudioClip>(value.AsString(), "sound", value);
}

void Fields::Convert(const Data& value, Handle<Template>& out) const {
    out = Require<Template>(value.AsString(), "template", value);
}

void Fields::Convert(const Data& value, Ref<Node>& out) const {
    const std::string& path = value.AsString();
    out = path.starts_with('^') ? FindNearest(node_, path.substr(1)) : node_.Find(path);
    if (!out) value.Fail("there is no node '" + path + "' from '" + node_.Name() + "'");
}

Vec2 Fields::SheetPoint(const Data& value) const {
    // From the top left with y down to the centre with y up: on a 200 by 100 sheet (50, 20)
    // becomes (-50, 30).
    return (value.AsVec2() - sheetSize_ / 2) * Vec2{1, -1};
}

Callback<> Fields::BindCall(const Data& action) const {
    action.AllowOnly({"call", "on", "with", "text"});
    const std::string name = action["call"].AsString();
    const std::size_t dot = name.rfind('.');
    const ComponentClass* type = dot == std::string::npos ? nullptr : Registry::Find(name.substr(0, dot));
    if (type == nullptr || !type->methods.contains(name.substr(dot + 1)))
        action.Fail("'" + name + "' is not a registered method");

    const Data on = action["on"];
    Component* target = on.IsNull() ? nullptr : type->FindOn(As<Ref<Node>>(on));
    // Without on, the nearest node upwards that has the class is the target; with on, this loop
    // does not run and only that node counts.
    for (Ref<Node> node = node_; on.IsNull() && target == nullptr && node; node = node->Parent())
        target = type->FindOn(node);
    if (target == nullptr) action.Fail("there is no " + name.substr(0, dot) + " to call");

    const CallArgument argument{action["with"].IsNull() ? nullptr : As<Ref<Node>>(action["with"]),
                                action["text"].IsNull() ? "" : action["text"].AsString()};
    // Method and argument are looked up and copied now, so a wrong name fails when the callback is
    // made and not when it is called.
    return {target, [target, argument, method = type->methods.at(name.substr(dot + 1))] {
                method(*target, argument);
            }};
}

}  // namespace Engine
