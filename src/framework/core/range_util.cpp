/*
 * Tests whether a target lies in a circle, sector or rectangle around a node, and builds flat red
 * meshes of the same shapes. Tests and meshes both start from world points and measure forward
 * along the world's z axis, whichever way the node is turned; only the rectangle's sideways
 * direction comes from the node. Each mesh is put together from world points and then hung on a
 * new child node.
 */
#include "framework/core/range_util.h"

#include "framework/core/transform_extension.h"

namespace Kestrune::RangeUtil {

using namespace Engine;

namespace {

constexpr Vec3 kForward{0, 0, 1};
constexpr int kArcSteps = 100;
constexpr float kRadiansPerDegree = kPi / 180;

/// A unit vector; zero for a node that is scaled flat.
Vec3 RightOf(const Node& node) {
    // The axis carries the node's scale, so it is divided by its length; otherwise a node scaled
    // by 2 would double its sideways distances.
    const Vec2 right = node.LocalToWorld().xAxis;
    return right.Length() > 1e-5F ? Vec3::Of(right / right.Length(), 0) : Vec3{};
}

/// Forward, turned to the right about the vertical axis.
Vec3 Heading(float degrees) {
    // 0 degrees gives (0, 0, 1) and 90 gives (1, 0, 0).
    return {std::sin(degrees * kRadiansPerDegree), 0, std::cos(degrees * kRadiansPerDegree)};
}

Vec3 Offset(const Node& from, const Node& target) {
    return WorldPoint(target) - WorldPoint(from);
}

/// Triangles that all share the first vertex.
Mesh Fan(std::vector<Vec3> vertices) {
    Mesh mesh{.vertices = std::move(vertices)};
    // N vertices give N - 2 triangles: 98 for the circle's 100 points, 100 for the sector's 102.
    for (int last = 2; last < std::ssize(mesh.vertices); ++last) {
        mesh.triangles.insert(mesh.triangles.end(), {0, last - 1, last});
    }
    return mesh;
}

Ref<Node> ShowArea(Node& parent, Mesh mesh) {
    const Ref<Node> area = Node::Create("AttackArea");
    // Just above the ground, so that the two do not fight.
    area->SetWorldPosition({0, 0.1});
    // The vertices are world points already, so the parent's own position must not be added to
    // them; hence the world placement is kept.
    area->SetParent(parent, Keep::World);
    TransformExtension::SetPosZ(area, 0);
    area->Add<MeshFilter>()->mesh = std::move(mesh);
    area->Add<MeshRenderer>()->materials = {
        std::make_shared<Material>(Material{"Unlit/Color", {1, 0, 0, 1}})};
    return area;
}

}  // namespace

bool Circle(const Node& from, const Node& target, float radius) {
    return Offset(from, target).Length() <= radius;
}

bool Sector(const Node& from, const Node& target, float distance, float angle) {
    const Vec3 offset = Offset(from, target);
    const float length = offset.Length();
    // A target on the same spot has no direction and counts as straight ahead. The clamp keeps a
    // rounding error such as 1.0000001 from turning the arc cosine into NaN, which would fail the
    // test.
    const float cosine = length < 1e-15F ? 1 : std::clamp(kForward.Dot(offset) / length, -1.0F, 1.0F);
    return std::acos(cosine) / kRadiansPerDegree <= angle / 2 && length <= distance;
}

bool Rectangle(const Node& from, const Node& target, float distance, float width) {
    const Vec3 offset = Offset(from, target);
    const float ahead = kForward.Dot(offset);
    // A width of 4 reaches 2 to each side. For a node scaled flat the sideways part is 0, so only
    // the distance ahead decides.
    return ahead >= 0 && ahead <= distance && std::abs(RightOf(from).Dot(offset)) <= width / 2;
}

Ref<Node> DrawCircleArea(Node& node, float radius) {
    const Vec3 centre = WorldPoint(node);
    std::vector<Vec3> rim;
    rim.reserve(kArcSteps);
    // Points stand 3.6 degrees apart. Step 100 would repeat the first point, so the loop ends at
    // 99.
    for (int step = 0; step < kArcSteps; ++step) {
        rim.push_back(centre + Heading(360.0F * static_cast<float>(step) / kArcSteps) * radius);
    }
    return ShowArea(node, Fan(std::move(rim)));
}

Ref<Node> DrawSectorArea(Node& node, float distance, float angle) {
    const Vec3 tip = WorldPoint(node);
    std::vector<Vec3> outline{tip};
    // Both ends are included: an angle of 90 runs from -45 to 45 in 101 points.
    for (int step = 0; step <= kArcSteps; ++step) {
        outline.push_back(tip + Heading(angle * static_cast<float>(step) / kArcSteps - angle / 2) * distance);
    }
    return ShowArea(node, Fan(std::move(outline)));
}

Ref<Node> DrawRectangleArea(Node& node, float distance, float width) {
    const Vec3 right = WorldPoint(node) + RightOf(node) * (width / 2);
    const Vec3 left = right - RightOf(node) * width;
    const Vec3 ahead = kForward * distance;
    // The corners run round the other way from the arcs' points, so the indices are swapped to
    // turn these triangles the same way as those of `Fan`.
    return ShowArea(node, {{right, right + ahead, left + ahead, left}, {0, 2, 1, 0, 3, 2}});
}

}  // namespace Kestrune::RangeUtil
