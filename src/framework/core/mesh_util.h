// Colours a mesh through its renderer's property blocks, which leaves the shared materials untouched.
#pragma once

#include "engine/scene/mesh.h"

namespace Kestrune::MeshUtil {

/// The mesh renderer, or else the skinned one; empty if the node has neither.
Engine::Ref<Engine::Renderer> GetRenderer(const Engine::Node& node);

/// Colours the materials from `index` on, up to the first that has that colour already.
void ChangeMaterialColor(const Engine::Ref<Engine::Renderer>& renderer, Engine::Color color, int index);
void ChangeMaterialColor(const Engine::Node& node, Engine::Color color);

/// Of the first material; clear unless one was set.
Engine::Color GetMaterialColor(const Engine::Node& node);

}  // namespace Kestrune::MeshUtil
