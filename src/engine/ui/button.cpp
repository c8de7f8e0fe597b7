/*
 * Binds a button's template actions to their targets while the fields load, and runs them on a
 * click ahead of the code's listeners. Each helper resolves a path once and returns a callback
 * that holds the target, so a click looks nothing up.
 */
#include "engine/ui/button.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

// An action is owned by its target, so one whose target has gone is passed over.

Callback<> BindActive(const Data& path, bool active, const Fields& fields) {
    const auto node = fields.As<Ref<Node>>(path);
    return {node, [node, active] { node->SetActive(active); }};
}

Callback<> BindHittable(const Data& path, bool hittable, const Fields& fields) {
    const auto graphic = fields.As<Ref<Graphic>>(path);
    return {graphic, [graphic, hittable] { graphic->raycastTarget = hittable; }};
}

Callback<> BindEnabled(const Data& path, const Data& className, bool enabled, const Fields& fields) {
    // Without a `component` key, enabling and disabling apply to the node's `Image`.
    const std::string name = className.IsNull() ? "Image" : className.AsString();
    const ComponentClass* type = Registry::Find(name);
    if (type == nullptr) className.Fail("there is no class '" + name + "'");
    const Ref<Component> component = type->FindOn(fields.As<Ref<Node>>(path));
    // A missing component is reported while loading, not at the first click.
    if (!component) path.Fail("'" + path.AsString() + "' has no " + name);
    return {component, [component, enabled] { component->SetEnabled(enabled); }};
}

void BindAction(const Data& action, const Fields& fields, std::vector<Callback<>>& out) {
    // An action with a `call` is bound as a whole by `BindCall`; the verbs below are not looked
    // at.
    if (!action["call"].IsNull()) return out.push_back(fields.BindCall(action));
    action.AllowOnly({"show", "hide", "enable", "disable", "component", "hittable", "unhittable"});
    // Each path becomes a callback of its own, in the order of the entries. `component` is no verb
    // and only says what `enable` and `disable` act on.
    for (const auto& [verb, paths] : action.Entries()) {
        for (const Data& path : paths.Items()) {
            if (verb == "show" || verb == "hide") {
                out.push_back(BindActive(path, verb == "show", fields));
            } else if (verb == "enable" || verb == "disable") {
                out.push_back(BindEnabled(path, action["component"], verb == "enable", fields));
            } else if (verb == "hittable" || verb == "unhittable") {
                out.push_back(BindHittable(path, verb == "hittable", fields));
            }
        }
    }
}

}  // namespace

REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    // Asked once per click, before anything runs, so an action that disables the button does not
    // cut the rest short.
    if (!IsInteractable()) return;
    // A listener that an action adds, by waking the script that wires this button, waits for the next click.
    const Signal<> listeners = onClick;
    for (const Callback<>& action : actions_) action();
    listeners();
}

void Button::Load(Fields& fields) {
    Selectable::Load(fields);
    for (const Data& action : fields.Take("onClick").Items()) BindAction(action, fields, actions_);
}

}  // namespace Engine
