/*
 * Checks which node hears a pointer event and in what order. Small recording components write the
 * node's name and the event into one shared list, and the tests replay mouse or finger input and
 * compare that list. The scene has a Wall with a Door and a Knob inside it, and a Tray beside them
 * that lies on top of the Wall. Take empties the list on reading, so each expectation covers only
 * what happened since the last one.
 */
#include "engine/ui/event_system.h"

#include "engine/drawn_sheet.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::IsAt;
using testing::IsEmpty;
using Events = std::vector<std::string>;

// Holds a reference to the fixture's list and not a list of its own, so that events from different
// nodes land in one common order.
struct Recorder : Component {
    explicit Recorder(Events& into) : events(into) {}
    void Note(std::string_view what) { events.push_back(fmt::format("{} {}", GetNode().Name(), what)); }
    Events& events;
};

struct Pressable : Recorder, PressHandler {
    using Recorder::Recorder;
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

struct Draggable : Recorder, DragHandler {
    using Recorder::Recorder;
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent& event) override {
        Note(fmt::format("drag {:g}", event.delta.x));
        // Kept so that a test can see where the system says the drag began, which is not the point
        // of the press.
        start = event.dragStartPosition;
    }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    Vec2 start;
};

struct Tray : Recorder, HoverHandler, DropHandler {
    using Recorder::Recorder;
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnDrop(const PointerEvent& event) override { Note("takes " + event.dragged->Name()); }
};

struct EventSystemTest : testing::Test, Testing::TestRun {
    Events Take() { return std::exchange(events, {}); }

    Events events;
    // The members are initialised in this order, and wall and door are looked up through the ones
    // before them, so the order must stay. The Door is fully transparent and yet has to be hit.
    Ref<Node> root = Build(R"(
/Wall:
  Image: {}
  /Door: {size: [200, 200], Image: {alpha: 0}, /Knob: {size: [20, 20], Image: {}}}
/Tray: {at: [500, 0], size: [200, 200], Graphic: {}}
)");
    Ref<Node> wall = root->Child("Wall");
    Ref<Node> door = wall->Child("Door");
};

TEST_F(EventSystemTest, APressGoesToTheNearestEnabledHandlerAndClicksOnlyIfReleasedThere) {
    wall->Add<Pressable>(events);
    const auto handler = door->Add<Pressable>(events);
    // The press hits the Knob, which has no handler, and climbs to the Door. The release at 90, 90
    // is off the Knob but on the Door, and the handler decides, so it is a click.
    Drag({0, 0}, {90, 90});
    EXPECT_THAT(Take(), ElementsAre("Door down", "Door up", "Door click"));
    Drag({0, 0}, {300, 0});
    EXPECT_THAT(Take(), ElementsAre("Door down", "Door up"));
    handler->Disable();
    Tap({0, 0});
    EXPECT_THAT(Take(), ElementsAre("Wall down", "Wall up", "Wall click"));
    // The Tray is not a child of the Wall. A hit climbs through parents only and never falls
    // through to what merely lies behind.
    Tap({500, 0});
    EXPECT_THAT(Take(), IsEmpty()) << "a graphic without a handler still shields what is under it";
}

TEST_F(EventSystemTest, EachSwitchTakesATargetOutOfTheHitTest) {
    const std::pair<const char*, const char*> cases[] = {
        {"Image: {}", "Top"},
        {"Image: {}, scale: [-1, 1]", "Top"},
        {"Image: {}, active: false", "Tray"},
        {"Image: {enabled: false}", "Tray"},
        {"Image: {raycastTarget: false}", "Tray"},
        {"Image: {}, scale: [0, 1]", "Tray"},
        {"Image: {}, rotation: 90", "Tray"},
        {"Image: {minHitSize: 200}, rotation: 90", "Top"},
        {"Image: {}, CanvasGroup: {alpha: 0}", "Top"},
        {"Image: {}, CanvasGroup: {blocksRaycasts: false}", "Tray"},
        {"Image: {}, GraphicRaycaster: {enabled: false}", "Tray"},
        {"Image: {}, Canvas: {sortingOrder: -1}", "Tray"},
        {"/Mask: {size: [20, 20], RectMask: {}, /Inner: {size: [200, 20], Image: {}}}", "Tray"},
    };
    for (const auto& [keys, hit] : cases) {
        const auto layer = Build(fmt::format("/Top: {{at: [500, 0], size: [200, 20], {}}}", keys));
        // The point is 80 right of the centre. Turned by 90 degrees, the 200 x 20 strip is only 10
        // wide on each side and misses it, until minHitSize widens it to 100 on each side.
        EXPECT_EQ(PressTargets::At({580, 0}).hit->Name(), hit) << keys;
        // Removed at once, because a layer left behind would still lie over the Tray in the next
        // case.
        layer->DestroyNow();
    }
}

TEST_F(EventSystemTest, MotionIsSummedIntoOneStepAFrameOnceItPassesTheThresholdWhereTheDragBegins) {
    const auto draggable = door->Add<Draggable>(events);
    Press({0, 0});
    MoveTo({kDragThreshold - 1, 0});
    EXPECT_THAT(Take(), IsEmpty());
    // Three moves are posted without a frame between them, so they must come out as a single drag
    // event. Its step runs from the last position before the threshold: 69 - 9 = 60.
    for (const int x : {20, 40, 69}) GetRuntime().Post({.position = {x, 0}});
    // Frames in which the pointer rests must add no drag events.
    Tick(3);
    Release({70, 0});
    EXPECT_THAT(Take(), ElementsAre("Door begin", "Door drag 60", "Door drag 1", "Door end"));
    // The drag starts at 69, where the threshold was passed, not at 0, where the button went down.
    EXPECT_EQ(draggable->start, Vec2(69, 0));
}

TEST_F(EventSystemTest, AnotherNodesDragCancelsTheTapButOnesOwnDragStaysAtHome) {
    wall->Add<Draggable>(events);
    door->Add<Pressable>(events);
    Drag({0, 0}, {50, 0}, 1);
    // The Door is let go before the Wall's drag begins, and it gets no click although the pointer
    // is still over it at 50.
    EXPECT_THAT(Take(), ElementsAre("Door down", "Door up", "Wall begin", "Wall drag 50", "Wall end"));
    door->Add<Draggable>(events);
    Drag({0, 0}, {50, 0}, 1);
    // When one node handles both, the press survives its own drag. The pointer is released inside
    // the Door, so the click comes too, ahead of the end of the drag.
    EXPECT_THAT(Take(),
                ElementsAre("Door down", "Door begin", "Door drag 50", "Door up", "Door click", "Door end"));
}

TEST_F(EventSystemTest, ADropComesBeforeTheEndOfTheDragAndALiftedFingerLeaves) {
    door->Add<Draggable>(events);
    root->Child("Tray")->Add<Tray>(events);
    Press({0, 0}, 0);
    // There is no move in between, so the release itself has to bring the hover and the whole drag
    // of 500 before the drop. The exit comes last, since a lifted finger no longer hovers
    // anywhere.
    Release({500, 0}, 0);
    EXPECT_THAT(Take(), ElementsAre("Tray enter", "Door begin", "Door drag 500", "Tray takes Door",
                                    "Door end", "Tray exit"));
}

TEST_F(EventSystemTest, FingersAreIndependentAndTheMouseIsNotOne) {
    door->Add<Pressable>(events);
    root->Child("Tray")->Add<Pressable>(events);
    // A reference to the live list, so the later checks see fingers come and go without asking
    // again.
    const auto& touches = EventSystem::Current().Touches();
    Press({-500, 0});
    Press({0, 0}, 7);
    Press({500, 0}, 3);
    ASSERT_EQ(touches.size(), 2U);
    // The first finger has been down since an earlier frame, so only the newer one still counts as
    // just begun. The mouse press before them adds no entry.
    EXPECT_FALSE(touches[0].began);
    EXPECT_TRUE(touches[1].began);
    MoveTo({520, 0}, 3);
    Release({0, 0}, 7);
    ASSERT_EQ(touches.size(), 1U);
    // Lifting finger 7 removes the first entry, and the finger that remains moves to the front
    // with its own position.
    EXPECT_THAT(touches[0].position, IsAt(520, 0));
    Release({520, 0}, 3);
    EXPECT_THAT(Take(),
                ElementsAre("Door down", "Tray down", "Door up", "Door click", "Tray up", "Tray click"));
}

TEST_F(EventSystemTest, SwitchingOffLetsGoWithoutAClickAndBlocksUntilSwitchedOn) {
    door->Add<Pressable>(events);
    door->Add<Draggable>(events);
    const auto input = root->Add<InputSwitch>();
    Press({0, 0});
    MoveTo({50, 0});
    Take();
    input->Disable();
    Tap({0, 0});
    // Disabling ends the press and the drag at once without a click, and the whole tap that
    // follows adds nothing.
    EXPECT_THAT(Take(), ElementsAre("Door up", "Door end"));
    Press({0, 0});
    input->Enable();
    // A press made while input was off stays dead: switching on before the release does not turn
    // it into a click.
    Release({0, 0});
    EXPECT_THAT(Take(), IsEmpty());
    Tap({0, 0});
    EXPECT_THAT(Take(), ElementsAre("Door down", "Door up", "Door click"));
}

TEST_F(EventSystemTest, ANodeDestroyedWhileHeldHearsNoMoreAndPassesNothingOn) {
    wall->Add<Pressable>(events);
    door->Add<Pressable>(events);
    door->Add<Draggable>(events);
    Press({0, 0});
    MoveTo({50, 0});
    Take();
    door->DestroyNow();
    MoveTo({60, 0});
    Release({60, 0});
    // The Wall could handle the press as well, but it must not inherit a gesture that started on
    // its child.
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
