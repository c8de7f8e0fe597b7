/*
 * Drives a plain scroll view and a recycling grid with simulated drags, wheel turns and waits,
 * then checks where the content or its cells end up. Each fixture builds a small scene from text
 * and keeps references into it, so a test acts on the view and reads the result from the same live
 * nodes. The grid's cells count their creations and bindings in a shared context, which shows how
 * much work a scroll caused.
 */
#include <numeric>

#include "engine/drawn_sheet.h"
#include "engine/scene/registry.h"
#include "engine/ui/recycling_view.h"

namespace {

using namespace Engine;
using Testing::IsAt;

/// A view 200 high, shown at twice its size, on content that can move up by 800.
struct ScrollViewTest : testing::Test, Testing::TestRun {
    Ref<Node> root = Build(R"(
size: 200
scale: 2
ScrollView: {}
/Viewport: {Graphic: {}, /Content: {anchor: [0.5, 1], pivot: [0.5, 1], size: [200, 1000]}}
)");
    Ref<ScrollView> view = root->Get<ScrollView>();
    Vec2& position = view->content->anchoredPosition;
};

TEST_F(ScrollViewTest, AFlingCoastsToRestButAHeldReleaseStaysPut) {
    Press({0, -100});
    MoveTo({0, -80});
    // The first step of 20 only begins the drag. The other 200 are halved by the scale of 2, so
    // the content moves by 100, not 110.
    MoveTo({50, 120});
    EXPECT_THAT(position, IsAt(0, 100)) << "there is nothing to show sideways";
    Wait(0.5s);
    Release({50, 120});
    Wait(1s);
    EXPECT_THAT(position, IsAt(0, 100));

    // The drag alone could bring the content from 100 to at most 150, so passing 300 takes
    // coasting.
    Drag({0, 0}, {0, 100}, 5);
    Wait(4s);
    EXPECT_GT(position.y, 300);
    int changes = 0;
    view->onValueChanged.Add(root, [&] { ++changes; });
    Wait(1s);
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollViewTest, AnElasticEdgeGivesAndSpringsBackAndAClampedOneHolds) {
    Drag({0, 100}, {0, -300});
    EXPECT_LT(position.y, -10);
    EXPECT_GT(position.y, -100);
    Wait(1s);
    EXPECT_THAT(position, IsAt(0, 0));

    view->movement = ScrollView::Movement::Clamped;
    Drag({0, 100}, {0, -300});
    EXPECT_THAT(position, IsAt(0, 0));
    view->velocity = {0, 9000};
    EXPECT_FALSE(WaitUntil([&] { return position.y > 800.1; }, 1s));
    EXPECT_THAT(position, IsAt(0, 800));
}

TEST_F(ScrollViewTest, ATweenHasTheContentToItselfAndThenItEasesBack) {
    view->movement = ScrollView::Movement::Clamped;
    const Tween tween = view->content->TweenAnchored({300, -300}, 1s).SetEase(Ease::Linear);
    Drag({0, 0}, {0, 100});
    ASSERT_TRUE(WaitUntil([&] { return position.x >= 250; }));
    // The tween keeps y at -x; a pull from the drag or the clamp would break that equality.
    EXPECT_FLOAT_EQ(position.y, -position.x);
    ASSERT_TRUE(WaitUntil([&] { return !tween.IsRunning(); }));
    Tick(2);
    // Two frames after the tween the content is still far outside its range: even a clamped view
    // eases it back instead of snapping.
    EXPECT_LT(position.y, -100);
    Wait(1s);
    EXPECT_THAT(position, IsAt(0, 0));
}

TEST_F(ScrollViewTest, TheWheelAndTheNormalisedPositionStayWithinTheContent) {
    float reported = -1;
    view->onValueChanged.Add(root, [&](Vec2 normalized) { reported = normalized.y; });
    Wheel({0, 0}, -2);
    // One notch moves 60, so two give 120. The normalised position counts from the bottom: 1 - 120
    // / 800 = 0.85.
    EXPECT_THAT(position, IsAt(0, 120));
    EXPECT_FLOAT_EQ(reported, 0.85F);
    Wheel({0, 0}, 9);
    EXPECT_THAT(position, IsAt(0, 0));
    view->SetNormalizedPosition(Axis::Vertical, 0);
    EXPECT_THAT(position, IsAt(0, 800));
}

struct NumberContext {
    int cellsMade = 0;
    int bindings = 0;
};
struct NumberCell : Cell<int, NumberContext> {
    void Initialize() override { ++GetContext()->cellsMade; }
    void UpdateContent(const int& item) override {
        shown = item;
        ++GetContext()->bindings;
    }
    int shown = -1;
};
struct NumberGrid : GridView<int, NumberContext> {};
REGISTER_COMPONENT(NumberCell);
REGISTER_COMPONENT(NumberGrid);

/// Two columns of rows 100 apart in a view 300 high. Item `i` is the number 100 + i.
struct RecyclingViewTest : testing::Test, Testing::TestRun {
    RecyclingViewTest() {
        files.Put("cell.yaml", "NumberCell: {}");
        root = Build(R"(
size: 300
NumberGrid: {cellTemplate: cell, columns: 2, cellSize: [60, 80], spacing: 20, columnSpacing: 10, paddingHead: 5}
/Viewport: {Graphic: {}, /Content: {}}
)");
        grid = root->Get<NumberGrid>();
    }
    void Fill(std::size_t count) {
        std::vector<int> items(count);
        std::iota(items.begin(), items.end(), 100);
        grid->UpdateContents(items);
    }
    // The view is centred on the origin, so item 0 lies at y = 150 - 5 - 40 = 105 and each row 100
    // lower. The columns are 70 apart, at x = -35 and 35.
    Vec2 PlaceOf(int index) { return grid->CellAt(index)->GetNode().WorldPosition(); }
    int ShownAt(int index) { return grid->CellAt(index).As<NumberCell>()->shown; }

    Ref<Node> root;
    Ref<NumberGrid> grid;
};

TEST_F(RecyclingViewTest, CellsAreBoundWithinTheUpdateEvenWhileInactive) {
    root->Hide();
    Fill(3);
    EXPECT_EQ(ShownAt(2), 102);
    EXPECT_THAT(PlaceOf(1), IsAt(35, 105));
    EXPECT_THAT(PlaceOf(2), IsAt(-35, 5));
    EXPECT_THAT(grid->CellAt(2)->GetNode().Size(), IsAt(60, 80));
    grid->UpdateContents({7});
    EXPECT_EQ(ShownAt(0), 7);
    EXPECT_FALSE(grid->CellAt(1));
    EXPECT_EQ(grid->content->GetAllInChildren<NumberCell>().size(), 1U);
}

TEST_F(RecyclingViewTest, ALongScrollReusesOneWindowOfCellsAndBindsEachItemOnce) {
    Fill(1000);
    grid->ScrollToItem(41, 2s);
    Wait(2.1s);
    EXPECT_THAT(PlaceOf(41), IsAt(35, 0));
    EXPECT_EQ(ShownAt(38), 138);
    EXPECT_EQ(ShownAt(43), 143);
    EXPECT_FALSE(grid->CellAt(0));
    // A window of 300 can touch at most four rows of 80 with gaps of 20, hence 8 cells. Row 21 is
    // the last one shown, so items 0 to 43 were bound, 44 in all.
    EXPECT_EQ(grid->GetContext().cellsMade, 8);
    EXPECT_EQ(grid->GetContext().bindings, 44);

    // Row 499 cannot reach the middle: the content ends with it, which leaves its centre at -150 +
    // 40.
    grid->JumpToItem(999, 0);
    EXPECT_THAT(PlaceOf(999), IsAt(35, -110)) << "the end of the content stops it";
    Fill(2);
    EXPECT_THAT(PlaceOf(0), IsAt(-35, 105));
}

TEST_F(RecyclingViewTest, ThePlayerTakesOverFromAnAnimatedScroll) {
    // When scrolling sideways, columns counts the cells stacked in one step: item 1 lies 80 + 10
    // below item 0, and item 2 is 60 + 20 to the right, at -35, before the wheel takes off 60.
    grid->direction = Axis::Horizontal;
    Fill(100);
    EXPECT_THAT(PlaceOf(1), IsAt(-115, -45));
    grid->ScrollToItem(99, 100s);
    Wheel({0, 0}, -1);
    Wait(1s);
    EXPECT_THAT(PlaceOf(2), IsAt(-95, 45));
}

}  // namespace
