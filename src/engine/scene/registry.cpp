/*
 * Holds the one table of component classes by name, and uses it to look classes up and to call
 * methods by name on a node.
 */
#include "engine/scene/registry.h"

#include "engine/core/log.h"

namespace Engine {
namespace {

std::map<std::string, ComponentClass, std::less<>>& Classes() {
    // Built on first use, because registrations run during static initialisation, whose order
    // across files is not fixed. Map entries keep their address, so a `Registration` can hold on
    // to its own.
    static std::map<std::string, ComponentClass, std::less<>> classes;
    return classes;
}

}  // namespace

Component* ComponentClass::FindOn(const Node& node) const {
    for (const auto& component : node.Components()) {
        if (isInstance(*component)) return component.get();
    }
    return nullptr;
}

ComponentClass& Registry::Declare(std::string_view name) {
    const auto [place, isNew] = Classes().try_emplace(std::string(name));
    if (!isNew) throw Error("two classes are registered as '{}'", name);
    return place->second;
}

const ComponentClass* Registry::Find(std::string_view name) {
    // Without a separator, `npos + 1` wraps to 0 and the whole name is kept.
    const auto found = Classes().find(name.substr(name.find_last_of(".:") + 1));
    return found == Classes().end() ? nullptr : &found->second;
}

bool Registry::Call(const Node& node, std::string_view method, const CallArgument& argument) {
    bool taken = false;
    for (const auto& [name, type] : Classes()) {
        const auto body = type.methods.find(method);
        Component* component = body == type.methods.end() ? nullptr : type.FindOn(node);
        if (component == nullptr) continue;
        RunGuarded(component, [&] { body->second(*component, argument); });
        taken = true;
    }
    return taken;
}

}  // namespace Engine
