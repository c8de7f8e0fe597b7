// Plain mesh data, and the depth of a node. They are for tools and geometry: the screen is flat, and neither
// draws a mesh nor sorts by depth.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/scene/node.h"

namespace Engine {

// A node's z is 0 until it is set.
float LocalDepth(const Node& node);
void SetLocalDepth(Node& node, float depth);
/// A point of the node's own space in the world; by default, its pivot.
Vec3 WorldPoint(const Node& node, Vec3 local = {});

struct Mesh {
    std::vector<Vec3> vertices;
    /// Three indices to a triangle.
    std::vector<int> triangles;

    /// Adds `other` as `node` places it in the world.
    void Append(const Mesh& other, const Node& node);
};

struct Material {
    std::string shader;
    Color color;
};

/// Colours by name that stand in for a material's own, on one renderer.
using PropertyBlock = std::map<std::string, Color, std::less<>>;

class MeshFilter final : public Component {
public:
    Mesh mesh;
};

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<const Material>> materials;
    /// By material index.
    std::map<int, PropertyBlock> propertyBlocks;
};

class MeshRenderer final : public Renderer {};
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace Engine
