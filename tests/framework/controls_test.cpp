/*
 * Sends taps, holds, drags, pinches and wheel turns to the framework's controls and checks what
 * they do. Handlers append to one trail, and the fixture adds the name of each sound published on
 * the event bus, so callbacks and sounds can be compared in the order they came. The later tests
 * read positions and scales instead, for a wandering node, a grid and a zooming scroll view.
 */
#include "engine/anim/rig.h"
#include "engine/scene/registry.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/ui/abutton.h"
#include "framework/ui/atoggle.h"
#include "framework/ui/drag_move_scroll_view.h"
#include "framework/ui/grid_views.h"
#include "framework/ui/long_press_button.h"
#include "framework/ui/ui_random_movement.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

constexpr Vec2 kOn;
constexpr Vec2 kOff{800, 0};

struct ControlsTest : FrameworkTest {
    ControlsTest() {
        PubSubManager::instance().Register(EventId_PlayAudio, &owner,
                                           [this](const std::string& sound) { trail.push_back(sound); });
    }

    template <class Control>
    Ref<Control> Make(std::string_view entries) {
        // Doubled braces are literal ones to fmt. The entries land in the same map as the size, so
        // they can add components, children or a placement.
        return Build(fmt::format("{{size: [400, 400], Empty4Raycast: {{}}, {}}}", entries))->Get<Control>();
    }
    auto NoteData() {
        return [this](const std::string& payload) { trail.push_back(payload); };
    }
};

TEST_F(ControlsTest, AButtonsCallbackReplacesTheLastAndRunsAfterOtherListeners) {
    const auto button = Make<AButton>("AButton: {Sound: Empty}");
    button->SetClickCallback(&owner, NoteData(), std::string("data"));
    button->onClick.Add(&owner, Note("listener"));
    Tap(kOn);
    EXPECT_THAT(TakeTrail(), ElementsAre("data", "listener"));

    // Setting the callback again removes the old one and adds the new one at the end, so it now
    // runs after the listener.
    button->SetClickCallback(&owner, Note("plain"));
    Tap(kOn);
    EXPECT_THAT(trail, ElementsAre("listener", "plain"));
}

TEST_F(ControlsTest, AButtonSoundsOnEveryReleaseEvenWithoutAClick) {
    Make<AButton>("AButton: {}")->SetClickCallback(&owner, Note("clicked"));
    Drag(kOn, kOff);
    EXPECT_THAT(trail, ElementsAre("click2"));
}

TEST_F(ControlsTest, AToggleCountsChangesAndIsSilentWhenSetByCode) {
    files.PutSound("audio/Button.ogg", 0.1s);
    const auto toggle = Make<WToggle>(
        "WToggle: {HideGraphic: true, graphic: Tick, graphic2: Cross}, /Tick: {Image: {}}, /Cross: {}");
    const auto tick = toggle->GetNode().Child("Tick");
    toggle->SetClickCallback(&owner, Note("changed"));
    EXPECT_FALSE(tick->IsActiveSelf());

    toggle->TouchCallback();
    EXPECT_TRUE(tick->IsActiveSelf());
    EXPECT_FALSE(toggle->graphic2->IsActiveSelf());
    EXPECT_THAT(speakers.played, IsEmpty());
    Tap(kOn);
    EXPECT_THAT(speakers.PlayedFiles(), ElementsAre("audio/Button.ogg"));
    EXPECT_THAT(TakeTrail(), ElementsAre("changed", "changed"));

    // The tap left the toggle off, so false changes nothing and is not reported until RepeatClick
    // lets repeated values through.
    toggle->OnClickFunction(false);
    EXPECT_THAT(trail, IsEmpty());
    toggle->RepeatClick = true;
    toggle->OnClickFunction(false);
    EXPECT_THAT(trail, ElementsAre("changed"));
}

TEST_F(ControlsTest, ALongPressFiresOnceAndOnlyIfItIsHeldInPlace) {
    const auto button = Make<LongPressButton>("LongPressButton: {}");
    button->SetClickCallback(&owner, NoteData(), std::string("held"));
    button->SetClickCallback(&owner, Note("outranked"));
    button->SetPinterUpCb(&owner, Note("let go"));
    Press(kOn);
    Wait(0.9s);
    Release(kOn);
    Press(kOn);
    // Leaving the button ends the press for good: coming back does not restart the wait.
    MoveTo(kOff);
    MoveTo(kOn);
    Wait(2s);
    Release(kOn);
    EXPECT_THAT(trail, IsEmpty());

    Press({30, 40});
    Wait(3s);
    // The callback with data takes precedence over the one without, although that was set later.
    // Letting go is reported only after a press that fired.
    EXPECT_THAT(trail, ElementsAre("held"));
    Release(kOff);
    EXPECT_THAT(trail, ElementsAre("held", "let go"));
    EXPECT_EQ(button->GetWorldPosition(), Vec2(30, 40));
}

TEST_F(ControlsTest, TheTapEffectRestartsAtEveryPress) {
    const auto effect = Build(
        "{size: [9, 9], ClickItem: {}, /SkeletonGraphic: {active: false, Rig: {animations: {animation: "
        "{length: 1}}}}}");
    Tap(kOn);
    Wait(0.5s);
    Tap(kOff);
    EXPECT_EQ(effect->WorldPosition(), kOff);
    // The time would be past 0.5 had the second tap not started the animation over.
    EXPECT_LT(effect->Get<Rig>("SkeletonGraphic")->Current()->time, 0.1s);
    EXPECT_THAT(trail, ElementsAre("click1", "click1"));
}

TEST_F(ControlsTest, AWandererStaysNearItsStartWhateverItsAnchorAndHoldsStillWhenStopped) {
    const auto wanderer =
        Make<UIRandomMovement>("anchor: [0, 1], at: [50, -50], UIRandomMovement: {moveSpeed: 20}");
    const Vec2& position = wanderer->GetNode().anchoredPosition;
    Rect covered{position, position};
    for (int frame = 0; frame < 600; ++frame) {
        Tick();
        covered = covered.Union({position, position});
    }
    // The node strays about 3 from its start at (50, -50). It must not go much beyond that, and
    // must also come near the limit on all four sides.
    EXPECT_LT((covered.min - Vec2{47, -53}).Length(), 1);
    EXPECT_LT((covered.max - Vec2{53, -47}).Length(), 1);

    wanderer->StopMove();
    const Vec2 stopped = position;
    Wait(1s);
    EXPECT_EQ(position, stopped);
    wanderer->StartMove();
    Tick(3);
    EXPECT_NE(position, stopped);
}

struct NumberCell final : GridCell<int> {
    // Records the selection as of the last binding, so it shows whether the cell was redrawn after
    // being selected.
    bool drawnSelected = false;
    void UpdateContent(const int& /*item*/) override { drawnSelected = IsSelected(); }
};
struct NumberGrid final : AGridViewOf<int> {};
REGISTER_COMPONENT(NumberCell);
REGISTER_COMPONENT(NumberGrid);

TEST_F(ControlsTest, AGridSelectsBeforeItScrollsAndReportsClicks) {
    files.Put("cell.yaml", "{size: [100, 100], NumberCell: {}}");
    const auto grid = Make<NumberGrid>("NumberGrid: {cellTemplate: cell}, /Viewport: {/Content: {}}");
    grid->OnCellClicked(&owner, [this](int index) { trail.push_back(std::to_string(index)); });
    grid->UpdateContents(std::vector<int>(20));
    const auto cell = grid->CellAt(2).As<NumberCell>();
    cell->ReportClick();
    EXPECT_THAT(trail, ElementsAre("2"));

    grid->ScrollTo(2, 0.5s, Ease::Linear, Alignment::Upper);
    EXPECT_TRUE(cell->drawnSelected);
    Wait(1s);
    // The view reaches from 200 to -200 and a cell is 100 high, so one at the top has its middle
    // at 150 and one at the bottom at -150.
    EXPECT_NEAR(cell->GetNode().WorldPosition().y, 150, 0.1);
    grid->JumpTo(10, Alignment::Lower);
    EXPECT_NEAR(grid->CellAt(10)->GetNode().WorldPosition().y, -150, 0.1);
}

struct ZoomTest : ControlsTest {
    Ref<DragMoveScrollView> view =
        Make<DragMoveScrollView>("DragMoveScrollView: {}, /Viewport: {/Content: {}}");
    Node& content = view->content;
};

TEST_F(ZoomTest, APinchZoomsWithinItsRangeAndTheLastFingerScrollsOnWithoutAJump) {
    Press({-50, 0}, 0);
    Press({50, 0}, 1);
    MoveTo({-140, 0}, 0);
    EXPECT_FLOAT_EQ(content.scale.x, 1.9F);
    // The fingers are now 240 apart, against 100 at first. A scale of 2.4 is out of range, so the
    // step is ignored as a whole instead of stopping at the limit.
    MoveTo({-190, 0}, 0);
    EXPECT_FLOAT_EQ(content.scale.x, 1.9F);

    Release({50, 0}, 1);
    // The first move with one finger only sets where the drag begins, so the next one scrolls by
    // 20, not by 30.
    MoveTo({-180, 0}, 0);
    EXPECT_EQ(content.anchoredPosition, Vec2());
    MoveTo({-160, 0}, 0);
    EXPECT_NEAR(content.anchoredPosition.x, 20, 0.01);
}

TEST_F(ZoomTest, TheWheelZoomsAboutThePointerUnlessZoomIsOff) {
    Wheel({100, 50}, 20);
    EXPECT_EQ(content.scale, Vec2(2, 2));
    // Doubling about (100, 50) shifts the content by (-100, -50), which keeps the same spot under
    // the pointer.
    EXPECT_EQ(content.WorldToLocal({100, 50}), Vec2(100, 50));

    view->CanMoveScrollView = false;
    Wheel(kOn, -20);
    EXPECT_EQ(content.scale, Vec2(2, 2));
    view->CanMoveScrollView = true;
    Wheel(kOn, -20);
    // Shrinking from 2 to 1 about the middle alone would leave the content at (-50, -25); it is
    // also brought back to cover the view.
    EXPECT_EQ(content.WorldBounds(), Rect::Around({}, {400, 400}));
}

}  // namespace
}  // namespace Kestrune
