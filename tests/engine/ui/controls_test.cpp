/*
 * Drives buttons, toggles, sliders, dropdowns and input fields through simulated pointer and
 * keyboard input. Each test builds a tree from YAML, adds listeners that write to a local list,
 * sends taps or keys, and compares the list with the expected order. What is on screen is read
 * back with ColorAt and InkBounds, so a test can tell the drawn state from the values stored in
 * the nodes. Pointer positions use the same centred coordinates as the nodes.
 */
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Doorbell : Component {
    void Ring() { ++rings; }
    int rings = 0;
};
// Registration lets YAML name the component as a key and lets an action call Ring by its text
// name; a method that is not listed here cannot be called that way.
REGISTER_COMPONENT(Doorbell).Method("Ring", &Doorbell::Ring);

struct ControlsTest : testing::Test, TestRun {};

TEST_F(ControlsTest, AClickRunsTheActionsAndThenEveryListenerThoughTheButtonIsGone) {
    const auto root = Build(R"(
Doorbell: {}
/Door:
  Image: {}
  Button:
    onClick: [{hide: .}, {show: [../A, ../B]}, {enable: ../A}, {disable: .., component: Doorbell},
              {unhittable: ../B}, {call: Doorbell.Ring}]
/A: {active: false, Image: {enabled: false}}
/B: {active: false, Image: {}}
)");
    const auto button = root->Get<Button>("Door");
    const auto bell = root->Get<Doorbell>();
    std::vector<int> ringsSeen;
    // The first listener empties the list it is being called from and disables its button. The
    // second must still run, so the click may not walk the live list carelessly.
    button->onClick.Add(root, [&] {
        ringsSeen.push_back(bell->rings);
        button->onClick.Clear();
        button->Disable();
    });
    button->onClick.Add(root, [&] { ringsSeen.push_back(bell->rings); });
    Tap({0, 0});
    // Both listeners see one ring, which shows that the actions ran before them. The call went
    // through although an earlier action had just disabled the Doorbell.
    EXPECT_THAT(ringsSeen, ElementsAre(1, 1));
    EXPECT_FALSE(root->Child("Door")->IsActiveSelf());
    // An enable action without a component name works here because the Image is what A holds. The
    // same action fails in the next test on a node with both a Doorbell and a Button.
    EXPECT_TRUE(root->Get<Image>("A")->IsActiveAndEnabled());
    EXPECT_TRUE(root->Child("B")->IsActiveSelf());
    EXPECT_FALSE(root->Get<Image>("B")->raycastTarget);
    EXPECT_FALSE(bell->IsEnabled());
}

TEST_F(ControlsTest, ABrokenActionFailsTheTemplateAtItsLine) {
    for (const char* action :
         {"{show: Nowhere}", "{shw: .}", "{enable: .}", "{enable: ., component: Nothing}", "{hittable: .}",
          "{call: Doorbell.Knock}"}) {
        EXPECT_THAT([&] { Build(fmt::format("Doorbell: {{}}\nButton:\n  onClick: [{}]", action)); },
                    ThrowsMessage<std::exception>(HasSubstr(".yaml:3")))
            << action;
    }
}

TEST_F(ControlsTest, ALockedButtonSwallowsItsClick) {
    const auto root = Build(R"(
Doorbell: {}
Button: {onClick: {call: Doorbell.Ring}}
/Group: {CanvasGroup: {interactable: false}, /A: {at: [-200, 0], size: 100, Image: {}, Button: {onClick: {call: Doorbell.Ring}}}}
/B: {at: [200, 0], size: 100, Image: {}, Button: {interactable: false, onClick: {call: Doorbell.Ring}}}
)");
    // The root has a working button of its own. A locked button that passed its click upwards
    // would ring the bell, so zero rings proves that the click stops there.
    Tap({-200, 0});
    Tap({200, 0});
    EXPECT_EQ(root->Get<Doorbell>()->rings, 0);
    root->Get<Button>("B")->interactable = true;
    Tap({200, 0});
    EXPECT_EQ(root->Get<Doorbell>()->rings, 1);
}

TEST_F(ControlsTest, APressShowsWithoutTouchingTheNodeOrItsHitRectangle) {
    const auto node =
        Build("{at: [300, 0], size: 100, scale: 2, Image: {color: '#ff0000'}, Button: {pressedScale: 0.5}}");
    int clicks = 0;
    node->Get<Button>()->onClick.Add(node, [&] { ++clicks; });
    // The node covers x from 200 to 400. While pressed it is drawn at half size, from 250 to 350,
    // so 395 lies outside the drawing but still inside the hit rectangle.
    Press({395, 0});
    EXPECT_THAT(InkBounds().max, IsAt(350, 50));
    EXPECT_LT(ColorAt({300, 0})->r, 0.9F);
    EXPECT_THAT(node->scale, IsAt(2, 2));
    EXPECT_EQ(node->Get<Image>()->color, kRed);
    // Leaving the rectangle restores the look but does not give up the press: coming back and
    // releasing there still counts as one click.
    MoveTo({600, 0});
    EXPECT_EQ(ColorAt({395, 0}), kRed);
    MoveTo({395, 0});
    Release({395, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ColorAt({395, 0}), kRed);
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    const auto root = Build(R"(
ToggleGroup: {}
/A: {at: [-200, 0], size: 100, Graphic: {}, Toggle: {isOn: true, group: .., graphic: Mark}, /Mark: {Image: {}}}
/B: {at: [200, 0], size: 100, Graphic: {}, Toggle: {group: .., graphic: Mark}, /Mark: {Image: {}}}
)");
    std::vector<std::string> changes;
    for (const char* name : {"A", "B"}) {
        root->Get<Toggle>(name)->onValueChanged.Add(
            root, [&, name](bool on) { changes.push_back(fmt::format("{} {}", name, on)); });
    }
    // A plain Graphic takes taps but draws nothing, so any colour at this spot comes from the
    // toggle's Mark.
    EXPECT_FALSE(ColorAt({200, 0}));
    Tap({200, 0});
    Tap({200, 0});
    // The toggle that loses its turn reports before the one that gains it. The second tap on B
    // cannot switch it off while the group insists on one, and it reports true again.
    EXPECT_THAT(changes, ElementsAre("A false", "B true", "B true"));
    EXPECT_FALSE(ColorAt({-200, 0}));
    EXPECT_TRUE(ColorAt({200, 0}));
    root->Get<ToggleGroup>()->allowSwitchOff = true;
    Tap({200, 0});
    EXPECT_FALSE(root->Get<Toggle>("B")->IsOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerInStepsWithinItsRange) {
    const auto node = Build(R"(
size: [200, 20]
scale: 2
Image: {}
Slider: {minValue: 1, maxValue: 5, wholeNumbers: true, fill: Fill, handle: Handle}
/Fill: {Image: {}}
/Handle: {size: 10}
)");
    std::vector<float> values;
    node->Get<Slider>()->onValueChanged.Add(node, [&](float value) { values.push_back(value); });
    // The scaled slider runs from -200 to 200 and has four steps of 100. At 90 the value is 1 +
    // 290 / 100 = 3.9, which rounds to 4, so the handle snaps to 100 and the fill is 300 wide.
    Press({90, 0});
    EXPECT_THAT(node->Child("Handle")->WorldPosition(), IsAt(100, 0));
    EXPECT_THAT(node->Child("Fill")->WorldBounds().Size(), IsAt(300, 40));
    // At 120 the value would be 4.2, which is still 4 and is not reported. The other two are held
    // to the ends of the range, and a y of 300 shows that a drag goes on outside the slider.
    for (const int x : {120, 900, -900}) MoveTo({x, 300});
    EXPECT_THAT(values, ElementsAre(4, 5, 1));
}

TEST_F(ControlsTest, ADropdownOpensOverLaterNodesAndClosesOnAChoiceOrAPressElsewhere) {
    const auto root = Build(R"(
/Choice:
  size: [200, 40]
  Text: {}
  Dropdown: {options: [Attic, Hall, Cellar], value: 1, caption: ., item: Row}
  /Row: {active: false, at: [0, -40], size: [200, 40], Text: {}}
/Cover: {at: [0, -130], size: [400, 200], Image: {}}
)");
    const auto dropdown = root->Get<Dropdown>("Choice");
    std::vector<int> chosen;
    dropdown->onValueChanged.Add(root, [&](int value) { chosen.push_back(value); });
    EXPECT_EQ(dropdown->caption->GetText(), "Hall");
    // The rows open 40 apart below the box, so Cellar lies at -120, under the Cover unless the
    // list is drawn above it. The other two points close the list without choosing.
    for (const Vec2 point : {Vec2{0, -120}, Vec2{600, 0}, Vec2{0, 0}}) {
        Tap({0, 0});
        EXPECT_TRUE(dropdown->IsOpen());
        Tap(point);
        // Only the inactive Row that serves as the pattern may remain; the rows made for the open
        // list have to be gone after every way of closing it.
        EXPECT_EQ(root->Child("Choice")->ChildCount(), 1);
    }
    EXPECT_THAT(chosen, ElementsAre(2));
    EXPECT_EQ(dropdown->caption->GetText(), "Cellar");
}

TEST_F(ControlsTest, AnInputFieldTakesWholeCharactersWhileItHasTheKeyboard) {
    const auto node = Build(
        "{size: [200, 40], Text: {}, InputField: {label: ., placeholder: Hint, characterLimit: 3}, /Hint: "
        "{}}");
    const auto field = node->Get<InputField>();
    std::vector<std::string> finished;
    field->onEndEdit.Add(node, [&](const std::string& text) { finished.push_back(text); });
    Type("x");
    EXPECT_TRUE(node->Child("Hint")->IsActiveSelf());
    Tap({0, 0});
    // The limit of 3 keeps 1鬼門 and drops the rest, and Backspace then removes one whole character.
    // Those two characters take three bytes each in UTF-8, so counting bytes would cut them apart.
    Type("1鬼門45");
    Key("Backspace");
    Key("Return");
    Type("x");
    Tap({0, 0});
    Type("2");
    // A press elsewhere ends the edit just as Return does, and the x typed afterwards goes
    // nowhere.
    Tap({500, 0});
    Type("x");
    EXPECT_THAT(finished, ElementsAre("1鬼", "1鬼2"));
    EXPECT_EQ(field->label->GetText(), "1鬼2");
    EXPECT_FALSE(node->Child("Hint")->IsActiveSelf());
}

}  // namespace
