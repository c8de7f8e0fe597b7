// The base of the managers: one instance a run, made on first use. It can own callbacks like any object.
#pragma once

#include "engine/scene/runtime.h"

namespace Kestrune {

template <class T>
class Singleton : public Engine::Object {
public:
    static T& instance() { return Engine::Runtime::Current().Service<T>(); }

private:
    Singleton() = default;
    friend T;
};

/// For a component that the scene supplies: where it notes itself, so that others can find it.
template <class T>
Engine::Ref<T>& SceneInstance() {
    return Engine::Runtime::Current().Service<Engine::Ref<T>>();
}

/// A component on a top-level node of its own that survives scene loads.
template <class T>
Engine::Ref<T> CreatePersistent(std::string nodeName) {
    const auto node = Engine::Node::Create(std::move(nodeName));
    node->KeepAcrossScenes();
    return node->Add<T>();
}

}  // namespace Kestrune
