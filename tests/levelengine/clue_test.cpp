/*
 * Checks how clues are collected, revealed and made to blink, in puppet scenes driven from
 * outside. A test writes its layout first, because starting the level reads it, then plays script
 * lines or calls the scene directly and looks at the bar's labels, the shield or a clue's frame.
 */
#include "drive/inspect.h"
#include "fixture_level.h"

namespace Kestrune {
namespace {

struct Clues : FixtureLevel {
    static std::vector<std::string> Bar() {
        std::vector<std::string> labels;
        for (const auto& label : Find("ItemGridView")->GetAllInChildren<Text>())
            labels.push_back(label->GetText());
        return labels;
    }
    static bool IsShielded() { return Scene().context->Child("Obj_shield")->IsActiveSelf(); }
    /// Whether the clue's frame is shown, and goes from clear to solid within a second.
    bool Blinks(std::string_view clue) {
        const Image& frame = Find(clue)->Get<Image>("kuang");
        float least = 1;
        float most = 0;
        for (int tick = 0; tick < 70; ++tick) {
            driver.Game().Tick();
            least = std::min(least, frame.color.a);
            most = std::max(most, frame.color.a);
        }
        return frame.GetNode().IsActiveSelf() && least < 0.05F && most > 0.95F;
    }
};

using testing::ElementsAre;

TEST_F(Clues, FlyForASecondAndFillTheBarInTheOrderOfCollection) {
    PutPuppets("props: {Switch: {art: thing, AButton: {onClick: [{enable: [^Items/Key, ^Items/Ring]}]}}}");
    Puppet& scene = Start();
    EXPECT_THAT(Bar(), ElementsAre(" ", " ", " "));

    ASSERT_TRUE(Play("collect Coat"));
    // Hiding the clue during its flight must not keep it from reaching the bar.
    Find("Items/Coat")->Hide();
    Pass(0.1s);
    EXPECT_TRUE(IsShielded());
    // 0.1 s have passed already, so 0.9 more make up the second that the flight lasts.
    EXPECT_NEAR(SecondsUntil([] { return !IsShielded(); }), 0.9, 0.05);
    ASSERT_TRUE(Play("collect Key \n wait 1.1"));
    EXPECT_THAT(Bar(), ElementsAre("Coat", "Key", " "));

    // A clue already collected must stay hidden and uncounted, whether it is collected again,
    // revealed or, further down, enabled by a button.
    scene.Collect("Key");
    scene.Reveal("Key");
    scene.SetItemState("Key", true);
    EXPECT_TRUE(Play("expect Items/Key hidden within 0 \n expect One/Txt says 2/3"));
    EXPECT_TRUE(Play("tap Switch \n expect Items/Ring shown \n expect Items/Key hidden within 0"));
    EXPECT_FALSE(IsShielded());
}

TEST_F(Clues, BeyondThoseAnnouncedStillGetASlot) {
    PutPuppets("windows: {Glass: {clues: {Face: {art: thing, label: Face}}}}");
    Puppet& scene = Start();
    // Otherwise the scene could end with the last clue, before the bar is read.
    scene.isAutoEnd = false;
    for (const char* clue : {"Items/Key", "Items/Coat", "Items/Ring", "Glass/Face"})
        scene.Collect(scene.Prop(clue));
    Pass(1.1s);
    EXPECT_THAT(Bar(), ElementsAre("Key", "Coat", "Ring", "Face"));
    EXPECT_FALSE(IsShielded());
}

TEST_F(Clues, BlinkAfterTheAnswerUnlessTheyAreCollected) {
    PutPuppets();
    Start();
    ASSERT_TRUE(Play("collect Coat"));
    Publish(EventId_ShowAnswer);
    EXPECT_TRUE(Blinks("Items/Key"));
    EXPECT_TRUE(Blinks("Items/Ring"));
    EXPECT_FALSE(Blinks("Items/Coat"));

    ASSERT_TRUE(Play("tap PopupAnswer/BtnClosed \n collect Key"));
    EXPECT_FALSE(Blinks("Items/Key"));
    Scene().HideShowKuang();
    EXPECT_TRUE(Play("expect Key/kuang hidden within 0 \n expect Ring/kuang shown within 0"));
}

TEST_F(Clues, ThatFollowTheirVisibilityBlinkOnlyWhileRevealed) {
    PutPuppets("Puppet: {isEnable: true}");
    const Puppet& scene = Start();
    Publish(EventId_ShowAnswer);
    EXPECT_FALSE(Blinks("Items/Ring"));
    scene.Reveal("Ring");
    EXPECT_TRUE(Blinks("Items/Ring"));
    // Indexes follow the layout from 0: Key, Coat, then Ring at 2.
    scene.Conceal(2);
    EXPECT_FALSE(Blinks("Items/Ring"));
}

TEST_F(Clues, InAZoomWindowBlinkFromItsNextOpening) {
    PutPuppets("windows: {Glass: {clues: {Face: {art: thing}}}}");
    Puppet& scene = Start();
    SceneWindow& window = scene.Prop<SceneWindow>("Glass");
    window.Init(scene);
    window.Open();
    Publish(EventId_ShowAnswer);
    EXPECT_FALSE(Blinks("Glass/Face"));
    // The window was already open when the answer came; opening it again is what sets its clue
    // blinking.
    window.Open();
    EXPECT_TRUE(Blinks("Glass/Face"));
}

TEST_F(Clues, ThatAreMisnamedOrHaveNoPictureAreReported) {
    PutPuppets("clues: {Blank: {box: [0, 0, 90, 90]}}");
    log.ExpectError("Blank (clueItem): a clue needs `art` or an `icon`");
    const Puppet& scene = Start();
    EXPECT_THROW(scene.Reveal("Rign"), Engine::Error);
    // The layout lists four clues, Blank included, which take 0 to 3 at most, so 4 is past the
    // end.
    EXPECT_THROW(scene.Reveal(4), Engine::Error);
}

}  // namespace
}  // namespace Kestrune
