// Classes and methods known by name, for templates and messages. A class registers itself in its own file:
//
//     REGISTER_COMPONENT(Door);
//     REGISTER_COMPONENT(Safe).Method("Open", &Safe::Open);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace Engine {

/// What a call by name may pass. A method takes nothing, a `Node&` or a `const std::string&`.
struct CallArgument {
    Ref<Node> node;
    std::string text;
};

struct ComponentClass {
    using MethodBody = std::function<void(Component&, const CallArgument&)>;

    /// Null for an abstract class.
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Component&) = nullptr;
    std::map<std::string, MethodBody, std::less<>> methods;

    /// The first component of this class on `node`, or null.
    Component* FindOn(const Node& node) const;
};

namespace Registry {

ComponentClass& Declare(std::string_view name);
/// Null for an unknown name. A namespace before it ("Kestrune.UIHomePage") is ignored.
const ComponentClass* Find(std::string_view name);
/// Calls the method on every component of `node` whose class has it; false if none has.
bool Call(const Node& node, std::string_view method, const CallArgument& argument);

}  // namespace Registry

template <class T>
class Registration {
public:
    explicit Registration(std::string_view name) : class_(&Registry::Declare(name)) {
        if constexpr (std::is_default_constructible_v<T>) {
            class_->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        class_->isInstance = [](const Component& each) { return dynamic_cast<const T*>(&each) != nullptr; };
    }

    template <class Member>
    Registration Method(std::string name, Member member) const {
        class_->methods[std::move(name)] = [member](Component& component, const CallArgument& argument) {
            T& self = static_cast<T&>(component);
            if constexpr (std::is_invocable_v<Member, T&>) {
                (self.*member)();
            } else if constexpr (std::is_invocable_v<Member, T&, Node&>) {
                (self.*member)(*argument.node);
            } else {
                (self.*member)(argument.text);
            }
        };
        return *this;
    }

private:
    ComponentClass* class_;
};

}  // namespace Engine

#define REGISTER_COMPONENT(Class) \
    [[maybe_unused]] static const auto kRegistered##Class = ::Engine::Registration<Class>(#Class)
