/*
 * Keeps a node's depth in a component of its own and sums depths up the tree to place mesh points
 * in the world.
 */
#include "engine/scene/mesh.h"

namespace Engine {
namespace {

/// A component, so that only the nodes that have a depth pay for one.
struct Depth final : Component {
    float z = 0;
};

}  // namespace

float LocalDepth(const Node& node) {
    const Depth* depth = node.Peek<Depth>();
    return depth ? depth->z : 0;
}

void SetLocalDepth(Node& node, float depth) {
    node.GetOrAdd<Depth>()->z = depth;
}

// The node's rotation and scale act on x and y only; depths are simply added.
Vec3 WorldPoint(const Node& node, Vec3 local) {
    float depth = local.z;
    for (const Node* each = &node; each != nullptr; each = each->Parent().Get()) depth += LocalDepth(*each);
    return Vec3::Of(node.LocalToWorld() * Vec2{local.x, local.y}, depth);
}

void Mesh::Append(const Mesh& other, const Node& node) {
    // Taken before the new vertices go in: with 4 already here, index 2 of `other` becomes 6.
    const int first = static_cast<int>(vertices.size());
    for (const Vec3 vertex : other.vertices) vertices.push_back(WorldPoint(node, vertex));
    for (const int index : other.triangles) triangles.push_back(first + index);
}

}  // namespace Engine
