/*
 * Builds small scenes and reads back the draw list: ColorAt gives the topmost colour at a point,
 * InkBounds the extent of what is drawn, and DrawScreen the batches themselves. The blur tests
 * need no scene and work directly on pixel arrays. The screen is 1920 x 1080 with its origin in
 * the centre and y up, so the visible range is 960 to each side and 540 up and down.
 */
#include <algorithm>
#include <tuple>

#include "engine/ui/drawn.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "support/fakes.h"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using ScreenTest = DrawnSheetTest;

TEST_F(ScreenTest, AnInnerCanvasSortsAndEscapesClippingOnlyWhenItOverrides) {
    const auto root = Build(R"(
Canvas: {}
/Mask: {size: 100, RectMask: {}, /Red: {size: 400, Image: {color: '#ff0000'}, Canvas: {sortingOrder: 2}}}
/Blue: {size: 50, Image: {color: '#0000ff'}}
)");
    // Without the override the sorting order has no effect: Blue comes later and covers the
    // middle, and Red is cut to the mask's 50 on each side.
    EXPECT_EQ(ColorAt({0, 0}), kBlue);
    EXPECT_EQ(ColorAt({40, 0}), kRed);
    EXPECT_FALSE(ColorAt({150, 0}));
    root->Get<Canvas>("Mask/Red")->overrideSorting = true;
    EXPECT_EQ(ColorAt({0, 0}), kRed);
    EXPECT_EQ(ColorAt({150, 0}), kRed);
}

TEST_F(ScreenTest, ColoursAreClampedBeforeGroupsFadeThem) {
    Build(
        "{CanvasGroup: {alpha: 0.5}, /A: {CanvasGroup: {alpha: 0.5}, Image: {color: [255, -1, 0.5, 255]}}}");
    // Clamping first gives an alpha of 1, and the two nested groups make it 0.25. Fading first
    // would leave 255 x 0.25, which clamps to a fully opaque 1.
    EXPECT_EQ(ColorAt({0, 0}), (Color{1, 0, 0.5, 0.25}));
}

TEST_F(ScreenTest, NeighboursShareABatchAndWhatCannotBeSeenIsLeftOut) {
    Build(R"(
sheet: room
/A: {art: knob}
/Clear: {Image: {alpha: 0}}
/Flat: {scale: [1, 0], Image: {}}
/Away: {at: [2000, 0], size: 100, Image: {}}
/Mask: {size: 10, RectMask: {}, /Clipped: {at: [100, 0], size: 10, Image: {}}}
/B: {art: knob}
/C: {art: door}
)");
    const DrawList list = DrawScreen();
    // The hidden nodes stand between A and B. If one of them were drawn, it could split the two
    // knobs into separate batches.
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].vertices.size(), 8U);
    // Each picture has four vertices, so the second knob's indices must be shifted by 4 to end at
    // 7 in the shared batch.
    EXPECT_EQ(std::ranges::max(list[0].indices), 7);
    EXPECT_EQ(list[1].texture->file, "door.png");
}

TEST_F(ScreenTest, TheScalerMakesASmallLayoutCoverTheScreen) {
    const auto root = Build(
        "{CanvasScaler: {referenceResolution: [960, 540]}, /Corner: {anchor: [1, 1], at: [-10, -10], size: "
        "1}}");
    // The screen is twice the reference size. The corner sits at 480 - 10 and 270 - 10 in layout
    // units, and doubling that gives 940, 520.
    EXPECT_THAT(root->Child("Corner")->WorldPosition(), IsAt(940, 520));
}

TEST_F(ScreenTest, AFilledImageShowsItsShareFromItsEdge) {
    const struct {
        const char* from;
        Vec2 shown;
        Vec2 hidden;
    } cases[] = {{"Left", {-25, 0}, {-15, 0}},       {"Right", {25, 0}, {15, 0}},
                 {"Top", {0, 25}, {0, 15}},          {"Bottom", {0, -25}, {0, -15}},
                 {"Clockwise", {48, 45}, {45, -25}}, {"Clockwise", {45, -10}, {-5, 45}}};
    for (const auto& [from, shown, hidden] : cases) {
        // A fill of 0.3 covers 30 of the 100 units, so from the left it ends at -20, between the
        // two probes. Clockwise it sweeps 108 degrees from the top: 45, -10 lies at about 103 and
        // shows, while 45, -25 lies at about 119 and does not.
        const auto node =
            Build(fmt::format("{{size: 100, Image: {{type: Filled, fillAmount: 0.3, fillFrom: {}}}}}", from));
        EXPECT_TRUE(ColorAt(shown)) << from;
        EXPECT_FALSE(ColorAt(hidden)) << from;
        node->DestroyNow();
    }
}

TEST_F(ScreenTest, SlicedCornersKeepTheirSizeUntilTheyMeet) {
    files.Put("frames.sheet.json", R"({"size": [100, 100], "pictures": {
        "box": {"file": "box.png", "rect": [0, 0, 100, 100], "border": [10, 20, 30, 40]}}})");
    const auto node = Build("{size: [400, 200], Image: {sprite: 'frames#box'}}");
    // Finds the vertex whose texture coordinate is nearest to the given one and returns where it
    // is drawn, so the test need not know the order of the vertices.
    const auto showing = [](Vec2 uv) {
        const std::vector<Vertex> vertices = DrawScreen().at(0).vertices;
        return std::ranges::min(vertices, {}, [&](const Vertex& each) { return (each.uv - uv).Length(); })
            .position;
    };
    // The borders are left, top, right, bottom. The inner corner near the top left is at -200 + 10
    // and 100 - 20, and the opposite one at 200 - 30 and -100 + 40.
    EXPECT_THAT(showing({0.1, 0.2}), IsAt(-190, 80));
    EXPECT_THAT(showing({0.7, 0.6}), IsAt(170, -60));
    // Top and bottom need 60 but only 30 is there, so the borders shrink by half on both axes: the
    // left one to 5, giving -195, and the top one to 10, giving 15 - 10 = 5.
    node->SetSize({400, 30});
    EXPECT_THAT(showing({0.1, 0.2}), IsAt(-195, 5));
}

TEST_F(ScreenTest, AnImageKeepsItsAspectOrTakesItsNativeSize) {
    const auto node = Build("{size: 100, Image: {sprite: 'room#door', preserveAspect: true}}");
    // The door is 200 x 400, so inside a square of 100 it is drawn 50 x 100. Its native size then
    // doubles the square's height fourfold in total, up to 200 above the centre.
    EXPECT_THAT(InkBounds().max, IsAt(25, 50));
    node->Get<Image>()->SetNativeSize();
    EXPECT_THAT(InkBounds().max, IsAt(100, 200));
}

TEST_F(ScreenTest, TheVertexHookWorksInTheNodesOwnSpace) {
    struct Lift : MeshModifier {
        void ModifyMesh(std::vector<Vertex>& vertices) override {
            for (Vertex& vertex : vertices) vertex.position.y += 10;
        }
    };
    const auto lift = Build("{size: 100, scale: 2, Image: {}}")->Add<Lift>();
    // The hook lifts the top edge from 50 to 60 before the node's scale of 2 applies, hence 120.
    // Applied after the scale, it would give 110.
    EXPECT_THAT(InkBounds().max, IsAt(100, 120));
    lift->Disable();
    EXPECT_THAT(InkBounds().max, IsAt(100, 100));
}

TEST_F(ScreenTest, ACaptureIsAnsweredWithoutAWindow) {
    const Pixels capture = CaptureScreen(4);
    // A divisor of 4 turns 1920 x 1080 into 480 x 270.
    EXPECT_EQ(capture.width, 480);
    EXPECT_EQ(capture.height, 270);
}

// A display short of room lets go first of what was asked for first.
TEST(PrepareToDraw, AsksLastForWhatShowsAsSoonAsTheNodeDoes) {
    PreparingDisplay display;
    TestRun run({.display = &display});
    run.files.Put("room.sheet.json", R"({"size": [1920, 1080], "pictures": {
        "door": {"file": "door.png", "rect": [1100, 200, 200, 400]},
        "knob": {"file": "knob.png", "rect": [1230, 400, 20, 20]},
        "hole": {"file": "hole.png", "rect": [0, 0, 20, 20]}}})");
    const auto root = run.Build(R"(
sheet: room
/Door: {art: door, /Knob: {art: knob}}
/Later: {active: false, /Hole: {art: hole}}
)");
    // Switching off the root itself must not count: what matters is which nodes would show once it
    // is switched on. Later stays off even then, so its picture is asked for first.
    root->SetActive(false);
    PrepareToDraw(*root);
    ASSERT_EQ(display.calls.size(), 1U);
    std::vector<std::string> files;
    // The display is handed weak references. Locking them works here because the scene is still
    // alive.
    for (const auto& texture : display.calls[0]) files.push_back(texture.lock()->file);
    EXPECT_THAT(files, ElementsAre("hole.png", "door.png", "knob.png"));
}

TEST(BlurTest, SpreadsAlongOneAxisAndKeepsTheEdgesOpaque) {
    Pixels pixels{4, 2, {}};
    for (const std::uint8_t red : {0, 90, 0, 0, 0, 0, 0, 0})
        pixels.rgba.insert(pixels.rgba.end(), {red, 0, 0, 255});
    // Picks one colour channel out of the interleaved bytes, four to a pixel, row after row.
    const auto channel = [&](std::size_t first) {
        std::vector<int> values;
        for (std::size_t at = first; at < pixels.rgba.size(); at += 4) values.push_back(pixels.rgba[at]);
        return values;
    };
    Blur(pixels, Axis::Horizontal, 1);
    // The 90 is shared by three pixels. At the left end the missing neighbour is replaced by the
    // edge pixel, which is 0, so the first sum is again 90.
    EXPECT_THAT(channel(0), ElementsAre(30, 30, 30, 0, 0, 0, 0, 0));
    Blur(pixels, Axis::Vertical, 1);
    // With only two rows, the outer one counts twice: (30 + 30 + 0) / 3 = 20 above and (30 + 0 +
    // 0) / 3 = 10 below.
    EXPECT_THAT(channel(0), ElementsAre(20, 20, 20, 0, 10, 10, 10, 0));
    EXPECT_THAT(channel(3), testing::Each(255));
}

TEST(BlurTest, IsTheRoundedMeanOfTheLineWithItsEndsRepeated) {
    // The sizes include a single pixel and radii wider than the picture, where the window reaches
    // past both ends at once.
    for (const auto& [width, height, radius] : {std::tuple{1, 1, 3}, {5, 3, 1}, {3, 7, 2}, {6, 4, 9}}) {
        Pixels pixels{width, height, {}};
        // Since 71 is odd, the values do not repeat within 256 bytes, and the largest picture here
        // has only 96. A sample taken from the wrong place therefore changes the sum.
        for (int at = 0; at < width * height * 4; ++at)
            pixels.rgba.push_back(static_cast<std::uint8_t>(at * 71 % 256));
        for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            const bool alongRows = axis == Axis::Horizontal;
            // Clamping the coordinates repeats the edge pixel for steps that run off the line,
            // which is the rule the blur has to match.
            const auto at = [&](const Pixels& from, int column, int row, int channel) {
                return from.rgba[static_cast<std::size_t>(
                    4 * (std::clamp(row, 0, height - 1) * width + std::clamp(column, 0, width - 1)) +
                    channel)];
            };
            // The blur works in place, so it gets a copy and the sums are taken from the untouched
            // pixels.
            Pixels blurred = pixels;
            Blur(blurred, axis, static_cast<float>(radius));
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    for (int channel = 0; channel < 4; ++channel) {
                        int sum = 0;
                        for (int step = -radius; step <= radius; ++step) {
                            sum += alongRows ? at(pixels, column + step, row, channel)
                                             : at(pixels, column, row + step, channel);
                        }
                        // Adding the radius before dividing rounds to the nearest whole number:
                        // with radius 1, a sum of 5 gives 6 / 3 = 2 and a sum of 4 gives 5 / 3 =
                        // 1. The divisor is odd, so there are no ties.
                        ASSERT_EQ(at(blurred, column, row, channel), (sum + radius) / (2 * radius + 1))
                            << width << " x " << height << " by " << radius
                            << (alongRows ? " along" : " down");
                    }
                }
            }
        }
    }
}

}  // namespace
