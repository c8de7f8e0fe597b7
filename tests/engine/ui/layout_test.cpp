/*
 * Checks the sizes and positions that layout groups and size fitters work out for their children.
 * Tick runs the pending layout, while RebuildLayout does it on the spot. Expected positions are
 * those of each child's pivot, measured from the centre of the screen with y up.
 */
#include "engine/ui/layout.h"

#include "engine/drawn_sheet.h"
#include "engine/ui/text.h"

namespace {

using namespace Engine;
using Testing::IsAt;

struct LayoutTest : testing::Test, Testing::TestRun {};

TEST_F(LayoutTest, ARowPlacesItsActiveMembersAndClosesUpByItself) {
    const auto row = Build(R"(
size: [400, 100]
HorizontalLayoutGroup: {spacing: 10, padding: [0, 0, 20, 5], childAlignment: BottomRight}
/A: {size: [50, 20], pivot: [0, 0]}
/Badge: {at: [1, 2], size: 10, LayoutElement: {ignoreLayout: true}}
/B: {size: [100, 40]}
)");
    Tick();
    // The right edge less a padding of 20 is 180, and the bottom plus 5 is -45. B fills 80 to 180,
    // and after the spacing A fills 20 to 70, read at its lower left pivot.
    EXPECT_THAT(row->Child("A")->WorldPosition(), IsAt(20, -45));
    EXPECT_THAT(row->Child("B")->WorldPosition(), IsAt(130, -25));
    EXPECT_THAT(row->Child("Badge")->WorldPosition(), IsAt(1, 2));
    row->Child("B")->Hide();
    Tick();
    EXPECT_THAT(row->Child("A")->WorldPosition(), IsAt(130, -45));
}

TEST_F(LayoutTest, SpareRoomIsSharedOut) {
    const auto row = Build(R"(
size: [400, 100]
HorizontalLayoutGroup: {expand: true, controlWidth: true, controlHeight: true}
/A: {LayoutElement: {preferredWidth: 50}}
/B: {LayoutElement: {preferredWidth: 10, minSize: [150, 0]}}
)");
    Tick(2);
    // A wants 50, and B's minimum of 150 overrules its preferred 10. The 200 left over is halved,
    // which gives 150 and 250.
    EXPECT_THAT(row->Child("A")->Size(), IsAt(150, 100));
    EXPECT_THAT(row->Child("B")->WorldBounds().min, IsAt(-50, -50));
    EXPECT_THAT(row->Child("B")->WorldBounds().max, IsAt(200, 50));
}

TEST_F(LayoutTest, NestedBubblesGrowAroundWrappedTextInOnePass) {
    const auto chat = Build(R"(
size: [300, 0]
pivot: [0.5, 1]
VerticalLayoutGroup: {spacing: 10}
ContentSizeFitter: {vertical: true}
/Bubble:
  VerticalLayoutGroup: {padding: 5, controlWidth: true, controlHeight: true}
  ContentSizeFitter: {horizontal: true, vertical: true}
  /Line: {Text: {text: abc, fontSize: 20}, LayoutElement: {maxWidth: 80}}
/Next: {size: 20}
)");
    Tick();
    EXPECT_THAT(chat->Child("Bubble")->Size(), IsAt(40, 35));
    chat->Get<Text>("Bubble/Line")->SetText("abc def ghi");
    RebuildLayout(chat);
    // A line is 25 high. The text wraps at 80 into two lines, so with a padding of 5 all round the
    // bubble is 90 x 60. A single rebuild must carry this up to the outer column.
    EXPECT_THAT(chat->Child("Bubble")->Size(), IsAt(90, 60));
    EXPECT_THAT(chat->Child("Next")->WorldPosition(), IsAt(-140, -80));
    EXPECT_THAT(chat->Size(), IsAt(300, 90));
}

TEST_F(LayoutTest, AGridWrapsAtItsWidthOrItsCount) {
    const auto grid = Build(R"(
size: [210, 0]
pivot: [0, 1]
GridLayoutGroup: {cellSize: [100, 50], spacing: [10, 20]}
ContentSizeFitter: {vertical: true}
/A: {}
/B: {}
/C: {}
)");
    Tick();
    EXPECT_THAT(grid->Child("B")->WorldPosition(), IsAt(160, -25));
    // Two cells and a gap fill the 210 exactly, so C opens a second row at 50 + 20 + 25 = 95 below
    // the top.
    EXPECT_THAT(grid->Child("C")->WorldPosition(), IsAt(50, -95));
    EXPECT_THAT(grid->Size(), IsAt(210, 120));
    grid->Get<GridLayoutGroup>()->startAxis = Axis::Vertical;
    grid->Get<GridLayoutGroup>()->constraintCount = 3;
    Tick();
    // With three to a column the width no longer matters, and C is third from the top: 2 x 70 + 25
    // = 165.
    EXPECT_THAT(grid->Child("C")->WorldPosition(), IsAt(50, -165));
}

}  // namespace
