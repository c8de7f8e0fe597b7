/*
 * Tests the level widgets one at a time against puppet scenes: the answer panel, the close-up
 * cross, the text box, the bubble, the scare and the swipe. Each test lays out its puppets with
 * PutPuppets before starting a scene, as the YAML given there decides what the widget works with.
 * Play runs scripted steps and checks, while SecondsUntil lets time run until a condition holds
 * and gives the time it took, so a duration is measured from the end of the step before it.
 */
#include "fixture_level.h"

namespace Kestrune {
namespace {

using Widgets = FixtureLevel;

TEST_F(Widgets, APanelGivesEachAnswerOnceUntilItIsReset) {
    PutPuppets("choosers: {ChooseWindow: {winSide: right}}");
    Puppet& scene = Start();
    std::string answers;
    ChooseWindow& panel = scene.WireChooser([&] { answers += 'w'; }, [&] { answers += 'f'; });

    scene.Ask(1s);
    // StopShow must cancel a panel still waiting out its 1 s, hence the 2 s wait that ends with it
    // hidden.
    panel.StopShow();
    ASSERT_TRUE(Play("wait 2 \n expect One/ChooseWindow hidden within 0"));
    scene.Ask();
    EXPECT_NEAR(SecondsUntil([&] { return panel.GetNode().IsActiveSelf(); }), 2.5, 0.05);
    EXPECT_GT(panel.Child("BtnWin")->WorldPosition().x, panel.Child("BtnFail")->WorldPosition().x);
    panel.Child("BtnFail")->SetActive(false);  // a scene that leaves one answer
    ASSERT_TRUE(Play("wait 0.1"));
    EXPECT_NEAR(panel.Child("BtnWin")->WorldPosition().x, panel.GetNode().WorldPosition().x, 1);
    panel.OnShow(0s);  // both again, each in its own place at once
    EXPECT_GT(panel.Child("BtnWin")->WorldPosition().x - panel.Child("BtnFail")->WorldPosition().x, 326);

    // Each button answers once per opening, independently of the other: this line gives "wf", the
    // one after the reset a single "f", and the reopened panel another, which makes "wfff".
    ASSERT_TRUE(Play("tap BtnWin x2 \n tap BtnFail x2"));
    panel.OnReset();
    ASSERT_TRUE(Play("tap BtnFail x2"));
    panel.OnClose();
    scene.Ask(0s);
    ASSERT_TRUE(Play("tap BtnFail"));
    EXPECT_EQ(answers, "wfff");
}

TEST_F(Widgets, ACrossStandsOnItsPicturesCornerButNeverUnderTheInterface) {
    PutPuppets(R"(closeUps: {Note: {art: thing}, Wall: {art: picture}, Words: {text: "Nobody rows back."}})");
    Start();
    const auto crossOf = [&](const char* window, Vec2 shift = {}) {
        const Ref<Node> node = Find(window);
        node->Show();
        if (const Ref<Node> picture = node->Find("Picture")) picture->anchoredPosition += shift;  // for good
        EXPECT_TRUE(Play("wait 0.1"));
        node->Hide();
        return node->Child("Close")->WorldBounds();
    };
    // "thing" is drawn at 900..1020 across and 500..580 down; the sheet's centre is at 960, 540.
    EXPECT_LT((crossOf("Note").Centre() - Vec2{60, 40}).Length(), 0.5);
    // The unshifted corner is 1020 - 960 = 60 across and 540 - 500 = 40 up; the shift moves it to
    // 60 - 200 = -140 and 40 + 100 = 140.
    EXPECT_LT((crossOf("Note", {-200, 100}).Centre() - Vec2{-140, 140}).Length(), 0.5);
    // Where the template puts it without a picture, 1510..1606 across and 110..206 down, is as far right and
    // as high as it goes.
    EXPECT_LT((crossOf("Words").Centre() - Vec2{598, 382}).Length(), 0.5);
    EXPECT_LT((crossOf("Wall").Centre() - Vec2{598, 382}).Length(), 0.5);
    // This shift adds to the earlier one: 60 - 200 + 800 = 660 is past the limit of 1558 - 960 =
    // 598, so x is held there while y keeps its 140.
    EXPECT_LT((crossOf("Note", {800, 0}).Centre() - Vec2{598, 140}).Length(), 0.5);
}

TEST_F(Widgets, ALineLastsAsLongAsItsClipAndSizesTheBox) {
    files.PutSound("levels/9001/sigh.ogg", 4.2s);
    PutPuppets(
        R"(voices: [~, ./sigh], lines: ["Short.", "A line so long that it cannot possibly fit on one row )"
        R"(of the box, and must go on to a second one."])");
    const Puppet& scene = Start();
    const Node& box = scene.Child("Obj_text");
    // The line without a clip stays 3 s, the other as long as its 4.2 s clip; a second row raises
    // the box from 74 to 100.
    for (const auto& [line, seconds, height] : {std::tuple{0, 3.0, 74}, {1, 4.2, 100}}) {
        scene.Say(line);
        SecondsUntil([&] { return box.IsActiveSelf(); });
        EXPECT_EQ(box.sizeDelta.y, height);
        EXPECT_NEAR(SecondsUntil([&] { return !box.IsActiveSelf(); }), seconds, 0.05);
    }
    EXPECT_EQ(scene.ClipTime(0), 0s);
    EXPECT_EQ(TimesPlayed("levels/9001/sigh"), 1);
}

TEST_F(Widgets, ALaterLineKeepsTheBoxForItsWholeTimeWhateverCameBefore) {
    files.PutSound("levels/9001/sigh.ogg", 4.2s);
    PutPuppets(R"(voices: [./sigh], lines: ["A long sigh.", "Too late."])");
    const Puppet& scene = Start();
    const Node& box = scene.Child("Obj_text");

    // A line over a longer one, and then a line over a clue's own words.
    scene.Say(0);
    Pass(2s);
    scene.Say(1);
    EXPECT_NEAR(SecondsUntil([&] { return !box.IsActiveSelf(); }), 3.0, 0.05);
    ASSERT_TRUE(Play("collect Key \n wait 1"));
    scene.Say(1);
    EXPECT_NEAR(SecondsUntil([&] { return !box.IsActiveSelf(); }), 3.0, 0.05);
}

TEST_F(Widgets, ABubbleWaitsForItsLayoutTypesAndGivesWayToTheNextLine) {
    PutPuppets();
    NQiPaoWindow& bubble = Start().WireBubble();
    std::string heard;
    const auto note = [&](char mark) { return Callback<>{this, [&heard, mark] { heard += mark; }}; };
    const auto words = [] { return Find("SayTmp")->Get<Text>()->GetText(); };

    bubble.ShowDialogue("Who is there at this hour?", {.isOBO = true}, note('x'), note('x'));
    ASSERT_TRUE(Play("expect NQiPaoWindow shown within 0.2"));
    EXPECT_THAT("Who is there", testing::StartsWith(words()));

    // Ten characters, 26 bytes in UTF-8, must be typed by character. Neither callback of the
    // replaced line may run, or an 'x' would spoil the exact comparisons below.
    bubble.ShowDialogue("十個の文字です。ab", {.isOBO = true, .duaring = 1s}, note('f'), note('d'));
    EXPECT_EQ(words(), "十");
    EXPECT_NEAR(SecondsUntil([&] { return heard == "f"; }), 0.2, 0.02);
    EXPECT_EQ(Find("Jiantou")->anchoredPosition, (Vec2{-67.5, -8 - Find("Say")->Size().y / 4}));
    // 'd' comes 1 s after 'f': the duration starts when the typing is done.
    EXPECT_NEAR(SecondsUntil([&] { return heard == "fd"; }), 1, 0.02);
    EXPECT_TRUE(Play("expect NQiPaoWindow hidden within 0"));

    // The closing callback opens "Two" while "One" is ending, and that ending must not hide the
    // new bubble.
    bubble.ShowDialogue("One", {.duaring = 1s}, {}, {this, [&] { bubble.ShowDialogue("Two", {}); }});
    EXPECT_TRUE(Play("wait 1.5 \n expect NQiPaoWindow shown within 0 \n expect NQiPaoWindow says Two"));
}

TEST_F(Widgets, AScareWaitsForItsLayoutAndHidesWhatItShould) {
    PutPuppets("endings: {Storm: {}}");
    Puppet& scene = Start();
    FailAni& claw = scene.WireScare();
    claw.ShowFailAin(0s);
    ASSERT_TRUE(Play("expect Fail/UIFailani/zhua shown within 0.2"));
    EXPECT_GE(SecondsUntil([&] { return !claw.GetNode().IsActiveSelf(); }), 1.7);

    // ShowFailAin2 hides the effect but leaves the picture, whereas ShowFailAin above ends with
    // the whole node hidden.
    scene.WireScare("Storm", FailAni::FailAniType::shandian)->ShowFailAin2(0.5s);
    EXPECT_TRUE(
        Play("expect Storm/UIFailani/shandian shown \n expect Storm/UIFailani hidden \n"
             "expect Storm shown within 0"));
    EXPECT_EQ(TimesPlayed("audio/jumpscare"), 2);
}

TEST_F(Widgets, ASwipeCountsOnlyWhenItIsQuickAndGoesTheRightWay) {
    PutPuppets();
    Puppet& scene = Start();
    struct Case {
        Swipe direction;
        const char* right;
        const char* wrong;
    };
    for (const Case& each : {Case{Swipe::Up, "0 200", "0 -200"},
                             {Swipe::Down, "0 -200", "0 200"},
                             {Swipe::Left, "-200 0", "200 0"},
                             {Swipe::Right, "200 0", "-200 0"},
                             {Swipe::Sideways, "-200 0", "0 200"}}) {
        SCOPED_TRACE(each.right);
        int swipes = 0;
        const auto item = scene.OnSwipe("Cloth", each.direction, 30, [&] { ++swipes; });
        // Neither a quick drag the wrong way nor one the right way stretched over 2 s may count.
        ASSERT_TRUE(Play(fmt::format("drag Cloth by {} \n drag Cloth by {} in 2", each.wrong, each.right)));
        EXPECT_EQ(swipes, 0);
        ASSERT_TRUE(Play(fmt::format("drag Cloth by {}", each.right)));
        EXPECT_EQ(swipes, 1);
        item->DestroyNow();
    }
}

}  // namespace
}  // namespace Kestrune
