// One coordinate of a node's position at a time: local is in the parent's space, the rest in the world's.
#pragma once

#include "engine/scene/mesh.h"

namespace Kestrune::TransformExtension {

// The engine's position calls take and give x and y only, so every z in these helpers goes through
// the separate depth functions.
inline float GetLocalPosX(const Engine::Node& node) {
    return node.LocalPosition().x;
}
inline float GetLocalPosY(const Engine::Node& node) {
    return node.LocalPosition().y;
}
inline float GetLocalPosZ(const Engine::Node& node) {
    return Engine::LocalDepth(node);
}
// Position is set as a pair, so y is read back and written again unchanged.
inline void SetLocalPosX(Engine::Node& node, float x) {
    node.SetLocalPosition({x, GetLocalPosY(node)});
}
inline void SetLocalPosY(Engine::Node& node, float y) {
    node.SetLocalPosition({GetLocalPosX(node), y});
}
inline void SetLocalPosZ(Engine::Node& node, float z) {
    Engine::SetLocalDepth(node, z);
}

inline float GetPosX(const Engine::Node& node) {
    return node.WorldPosition().x;
}
inline float GetPosY(const Engine::Node& node) {
    return node.WorldPosition().y;
}
inline float GetPosZ(const Engine::Node& node) {
    return Engine::WorldPoint(node).z;
}
inline void SetPosX(Engine::Node& node, float x) {
    node.SetWorldPosition({x, GetPosY(node)});
}
inline void SetPosY(Engine::Node& node, float y) {
    node.SetWorldPosition({GetPosX(node), y});
}
// Moves the local depth by the step still missing in the world. With local 2, world 5 and a target
// of 9, the new local depth is 2 + 9 - 5 = 6. This relies on a local step in depth being an equal
// step in the world.
inline void SetPosZ(Engine::Node& node, float z) {
    SetLocalPosZ(node, GetLocalPosZ(node) + z - GetPosZ(node));
}

}  // namespace Kestrune::TransformExtension
