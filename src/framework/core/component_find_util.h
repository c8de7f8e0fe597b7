// Child lookup by path, remembered per node. The first thing found under a path keeps that path's entry.
#pragma once

#include <string_view>

#include "engine/scene/node.h"

namespace Kestrune::ComponentFindUtil {

Engine::Ref<Engine::Object> GetCache(std::string_view path, const Engine::Node& node);
void SetCache(std::string_view path, const Engine::Node& node, Engine::Object& found);
/// Forgets everything found below `node`.
void Destroy(const Engine::Node& node);

/// Empty when there is no such child.
Engine::Ref<Engine::Node> Find(std::string_view path, const Engine::Node& node);

/// Empty when the child or its component is missing.
template <class T>
Engine::Ref<T> Find(std::string_view path, const Engine::Node& node) {
    if (const auto cached = GetCache(path, node).As<T>()) return cached;
    const auto child = node.Find(path);
    const auto component = child ? child->TryGet<T>() : nullptr;
    if (component) SetCache(path, node, *component);
    return component;
}

}  // namespace Kestrune::ComponentFindUtil
