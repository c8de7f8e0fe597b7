/*
 * Drags a prop with one drag component at a time and compares the position reported during the
 * drag, the place where it settles and the number of end reports. Swipe components leave the prop
 * where it is, so a second test feeds them bare steps and reads the value they measure. The last
 * test changes an item's settings from inside its end listener.
 */
#include "levelengine/drag_item.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "support/test_run.h"

namespace Kestrune {
namespace {

using namespace Engine;

struct DragItems : testing::Test, Testing::TestRun {
    // `components` is pasted into a YAML flow mapping, so it must read like "DragItemX: {distance:
    // 50}". The doubled braces are fmt's escapes for single ones.
    Ref<Node> BuildProp(std::string_view components) {
        return Build(fmt::format("{{Canvas: {{}}, GraphicRaycaster: {{}}, /Prop: {{size: [100, 100], Image: "
                                 "{{}}, {}}}}}",
                                 components))
            ->Child("Prop");
    }
};

TEST_F(DragItems, EachKindMovesReportsAndReturnsInItsOwnWay) {
    struct Case {
        const char* kind;
        Vec2 dragged;
        Vec2 settled;
        int ends;
    };
    for (const Case& each : {Case{"DragItem", {200, 120}, {0, 0}, 1},
                             {"DragItemPosX", {200, 0}, {0, 0}, 1},
                             {"DragItemPosX1", {200, 0}, {200, 0}, 0},
                             {"DragItemY", {0, 120}, {0, 120}, 1},
                             {"DragItemToPosition", {200, 120}, {200, 120}, 1},
                             {"DragItemX", {0, 0}, {0, 0}, 1},
                             {"DragItemY1", {0, 0}, {0, 0}, 1},
                             {"DragItemLeftRight", {0, 0}, {0, 0}, 1}}) {
        SCOPED_TRACE(each.kind);
        const Ref<Node> prop = BuildProp(fmt::format("{}: {{}}", each.kind));
        // Stays empty until the first report, so a kind that never reports fails even where {0, 0}
        // is expected.
        std::optional<Vec2> dragged;
        int ends = 0;
        prop->Get<DragItem>()->onDragCB.Add(prop, [&] { dragged = prop->anchoredPosition; });
        prop->Get<DragItem>()->onEndDragCB.Add(prop, [&] { ++ends; });
        Drag({0, 0}, {200, 120});
        Wait(0.25s);
        EXPECT_EQ(dragged, each.dragged);
        EXPECT_EQ(prop->anchoredPosition, each.settled);
        EXPECT_EQ(ends, each.ends);
        // Removed at once, so that the next drag meets only the next prop.
        prop->DestroyNow();
    }
}

TEST_F(DragItems, SwipesKeepOnlyWhatPassesTheirDistance) {
    struct Case {
        const char* component;
        std::vector<Vec2> steps;
        Vec2 value;
    };
    // Steps that fall short are not saved up: 30 and 30 against a distance of 50 leave x at 0,
    // while y still adds up to 2. After a step of 60 the -5 counts as well, giving 55. Exactly -40
    // is not enough for `DragItemY1`, but exactly 10 is for `DragItemLeftRight`, whose result has
    // the opposite sign.
    for (const Case& each : {Case{"DragItemX: {distance: 50}", {{30, 1}, {30, 1}}, {0, 2}},
                             {"DragItemX: {distance: 50}", {{60, 0}, {-5, 0}}, {55, 0}},
                             {"DragItemX: {distance: -10, isRevers: true}", {{-11, 0}, {-2, 0}}, {-13, 0}},
                             {"DragItemY1: {distance: -40}", {{3, -50}}, {3, -50}},
                             {"DragItemY1: {distance: -40}", {{0, -40}}, {0, 0}},
                             {"DragItemLeftRight: {distance: 10}", {{9, 2}, {9, 2}}, {0, 4}},
                             {"DragItemLeftRight: {distance: 10}", {{-10, 0}}, {10, 0}},
                             {"DragItemLeftRight1: {distance: 10}", {{40, 0}, {-1, 0}}, {0, 0}}}) {
        SCOPED_TRACE(each.component);
        const Ref<Node> prop = BuildProp(each.component);
        for (const Vec2 step : each.steps) prop->Peek<DragHandler>()->OnDrag({.delta = step});
        EXPECT_EQ(prop->Peek<SwipeMeasure>()->GetDataValue(), each.value);
    }
}

TEST_F(DragItems, TheEndOfADragDecidesWhereThatDragSettles) {
    const Ref<Node> prop = BuildProp("DragItem: {}");
    DragItem& item = prop->Get<DragItem>();
    // The way back must be chosen after the listener has run; a target read earlier would send the
    // prop to {0, 0}.
    item.SetOnEndDragListener({prop, [&] { item.SetOrgPos({20, 30}, true); }});
    Drag({0, 0}, {200, 120});
    Wait(0.25s);
    EXPECT_EQ(prop->anchoredPosition, (Vec2{20, 30}));

    item.SetOnEndDragListener({prop, [&] { item.returnBackAuto = false; }});
    // Starts at {20, 30}, where the first drag left the prop; the second argument is the end
    // point, not a distance.
    Drag({20, 30}, {200, 120});
    Wait(0.25s);
    // Both ends of a range belong to it: x is 200 at the lower end and y is 120 at the upper.
    EXPECT_TRUE(DragItem::IsInArea(prop, {.x = {200, 300}, .y = {0, 120}}));
    EXPECT_FALSE(DragItem::IsInArea(prop, {.x = {200.5, 300}, .y = {0, 120}}));
}

}  // namespace
}  // namespace Kestrune
