/*
 * Checks the vector, mesh and transform helpers against positions worked out by hand. NodeAt
 * places nodes at world points, the helpers read or change them, and IsAt compares the outcome. A
 * node without rotation faces along +z, so ranges and area meshes lie in the x-z plane. Results
 * are read straight after each call, without a tick.
 */
#include "framework/core/math_util.h"
#include "framework/core/mesh_util.h"
#include "framework/core/range_util.h"
#include "framework/core/transform_extension.h"
#include "framework/core/utils.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

using namespace TransformExtension;
using GeometryTest = FrameworkTest;

Ref<Node> NodeAt(Vec3 point) {
    const auto node = Node::Create("node");
    node->SetWorldPosition({point.x, point.y});
    SetPosZ(node, point.z);
    return node;
}

MATCHER_P3(IsAt, x, y, z, "") {
    return (arg - Vec3::Of({x, y}, static_cast<float>(z))).Length() < 1e-3F;
}

TEST_F(GeometryTest, SettingOneCoordinateKeepsTheOthers) {
    const auto parent = NodeAt({10, 20, 30});
    parent->SetScale(2);
    const auto child = Node::Create("child", parent);
    SetLocalPosX(child, 1);
    // The parent's scale of 2 applies to x and y but not to z: local y becomes (5 - 20) / 2 =
    // -7.5, local z 33 - 30 = 3.
    SetPosY(child, 5);
    SetPosZ(child, 33);
    EXPECT_THAT(WorldPoint(child), IsAt(12, 5, 33));
    EXPECT_FLOAT_EQ(GetLocalPosY(child), -7.5F);
    EXPECT_FLOAT_EQ(GetLocalPosZ(child), 3);
}

TEST_F(GeometryTest, RangesLieAroundAndInFrontOfANode) {
    struct Case {
        Vec3 offset;
        bool circle, sector, rectangle;
    };
    const Vec3 origin{100, 0, 50};
    const auto from = NodeAt(origin);
    // Limits count as inside. (-2, 0, 1) is about 63 degrees off the front, beyond the sector's 45
    // to each side, yet on the edge of a rectangle 4 wide; (3, 0, 5) is about 31 degrees off, but
    // 3 exceeds half that width.
    for (const auto& [offset, circle, sector, rectangle] : std::vector<Case>{
             {{0, 0, 0}, true, true, true},
             {{0, 0, 10}, true, true, true},
             {{0, 0, 11}, false, false, false},
             {{0, 0, -1}, true, false, false},
             {{-2, 0, 1}, true, false, true},
             {{3, 0, 5}, true, true, false},
         }) {
        const auto target = NodeAt(origin + offset);
        SCOPED_TRACE(fmt::format("{} {}", offset.x, offset.z));
        EXPECT_EQ(RangeUtil::Circle(from, target, 10), circle);
        EXPECT_EQ(RangeUtil::Sector(from, target, 10, 90), sector);
        EXPECT_EQ(RangeUtil::Rectangle(from, target, 10, 4), rectangle);
    }
}

TEST_F(GeometryTest, AreaMeshesOutlineTheirRanges) {
    const auto node = NodeAt({5, 0, 1});
    const Mesh circle = RangeUtil::DrawCircleArea(node, 2)->Get<MeshFilter>()->mesh;
    EXPECT_THAT(circle.vertices.at(25), IsAt(7, 0, 1));
    EXPECT_EQ(circle.triangles.size(), 98U * 3);
    const Mesh sector = RangeUtil::DrawSectorArea(node, 2, 180)->Get<MeshFilter>()->mesh;
    EXPECT_THAT(sector.vertices.at(1), IsAt(3, 0, 1));
    EXPECT_THAT(sector.vertices.at(101), IsAt(7, 0, 1));
    EXPECT_EQ(sector.triangles.size(), 100U * 3);

    const auto area = RangeUtil::DrawRectangleArea(node, 3, 2);
    EXPECT_THAT(area->Get<MeshFilter>()->mesh.vertices,
                ElementsAre(IsAt(6, 0, 1), IsAt(6, 0, 4), IsAt(4, 0, 4), IsAt(4, 0, 1)));
    // The vertices already hold world coordinates, so the area's own node stays at the origin,
    // raised by 0.1.
    EXPECT_THAT(WorldPoint(area), IsAt(0, 0.1, 0));
}

TEST_F(GeometryTest, MeshesMergeWhereTheyStand) {
    const auto parent = NodeAt({10, 0, 0});
    const auto material = std::make_shared<const Material>();
    for (const float y : {1.0F, 2.0F}) {
        const auto part = Node::Create("part", parent);
        SetLocalPosY(part, y);
        part->Add<MeshFilter>()->mesh = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
        part->Add<MeshRenderer>()->materials = {material};
    }
    const auto merged = Utils::MergeMesh(parent);
    // The second part's indices are shifted by the three vertices before them, and the shared
    // material is listed once.
    EXPECT_THAT(merged->Get<MeshFilter>()->mesh.triangles, ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(merged->Get<MeshFilter>()->mesh.vertices.back(), IsAt(10, 2, 1));
    EXPECT_THAT(merged->Get<MeshRenderer>()->materials, ElementsAre(material));
}

TEST_F(GeometryTest, ColouringStopsAtTheFirstMaterialThatHasTheColour) {
    const auto node = Node::Create("node");
    MeshUtil::ChangeMaterialColor(node, kWhite);
    EXPECT_EQ(MeshUtil::GetMaterialColor(node), kClear);

    const auto renderer = node->Add<SkinnedMeshRenderer>();
    // The three materials are null, so a colour can come only from the property blocks. Slot 0 has
    // none and is passed over, slot 1 takes the colour, and slot 2 keeps its black.
    renderer->materials.resize(3);
    MeshUtil::ChangeMaterialColor(renderer, kWhite, 1);
    MeshUtil::ChangeMaterialColor(renderer, kBlack, 2);
    MeshUtil::ChangeMaterialColor(node, kWhite);
    EXPECT_EQ(MeshUtil::GetMaterialColor(node), kWhite);
    EXPECT_EQ(renderer->propertyBlocks[2]["_Color"], kBlack);
}

TEST(BezierTest, CurvesAndPathsWithoutTheirStart) {
    // At 0.25 the weights are 27/64, 27/64, 9/64 and 1/64, so x is 27 + 1 = 28.
    EXPECT_THAT(MathUtil::Bezier3({64, 0, 0}, {0, 64, 0}, {0, 0, 64}, {64, 0, 0}, 0.25F), IsAt(28, 27, 9));
    EXPECT_THAT(MathUtil::Bezier2Path({}, {0, 4, 0}, {8, 0, 0}, 2),
                ElementsAre(IsAt(2, 2, 0), IsAt(8, 0, 0)));
    // A count below one yields no points, not even the end.
    EXPECT_THAT(MathUtil::Bezier2Path({}, {}, {1, 0, 0}, 0.5F), IsEmpty());
}

}  // namespace
}  // namespace Kestrune
