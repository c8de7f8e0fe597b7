/*
 * Plays the level as a whole: from its first clue to its completion, through failure, revival,
 * skipping and destruction. One list of script steps serves several tests, which run it fully or
 * up to a chosen point, so a changed step affects all of them. Two tests compare the pictures
 * asked of the display with the moment they are needed, and the rest use puppet scenes to check
 * intro times, texts, stacking and zoom.
 */
#include "drive/inspect.h"
#include "engine/ui/graphic.h"
#include "fixture_level.h"

namespace Kestrune {
namespace {

using Level = FixtureLevel;

/// The whole level, by pointer alone.
const std::vector<std::string_view> kWalkthrough{
    "expect Txt_des says Nobody rows back.",
    "expect SayTmp says Somebody knocks.",
    "collect Oar \n expect One/Obj_text says Bitten through. \n expect One/Txt says 1/3",
    "expect ItemGridView says Broken oar \n expect One/Obj_text says From below.",
    "expect One/Obj_text hidden \n tap GridItem/icon \n expect One/Obj_text shown",
    "drag Knife to -170 -210 \n wait 1 \n expect Items/Lantern hidden within 0",
    "drag Knife to -230 -210",
    "collect Lantern",
    "tap Book \n tap Diary \n expect Diary shown within 0",
    "wait 1 \n tap Diary \n expect Diary hidden within 0 \n expect One/Txt says 3/3",
    "tap BtnFail \n expect Fail shown within 0 \n expect UIFailani hidden within 0",
    "expect UIFailani shown within 1.4",
    "await EventId_LevelFail \n expect PopupLevelFail says It heard you.",
    "tap BtnRetry \n await EventId_SceneRevive \n expect ChooseWindow shown",
    "tap BtnWin",
    "expect Two shown \n expect One hidden \n expect Two/Txt says 0/2",
    "tap Trunk \n wait 2.2 \n tap Trunk \n expect Items/Doll hidden within 0 \n tap Trunk",
    "tap Mirror \n tap Glass/Face",
    "tap Glass/Close \n expect ItemGridView says A face \n collect Doll",
    "expect Three shown \n expect GridItem hidden within 0",
    "expect Obj_mask hidden \n wait 0.5",
    "await EventId_LevelComplete \n expect Three shown within 0",
};

TEST_F(Level, IsPlayedFromItsFirstClueToItsCompletion) {
    PutStory();
    driver.OpenLevel(9001);
    // A step relies on the state its predecessors left, so the first failure ends the test instead
    // of causing a string of others.
    for (const std::string_view steps : kWalkthrough) ASSERT_TRUE(Play(steps)) << steps;

    EXPECT_EQ(Count(EventId_LevelFail), 1);
    EXPECT_EQ(Count(EventId_LevelComplete), 1);
    // One for each clue of the story: Oar, Lantern, Page, Face and Doll. The single scare belongs
    // to the one failure on the way.
    EXPECT_EQ(TimesPlayed("audio/pass"), 5);
    EXPECT_EQ(TimesPlayed("audio/jumpscare"), 1);
}

TEST_F(Level, AsksForEachScenesPicturesAsItsIntroBegins) {
    PutStory();
    std::vector<bool> isMasked;
    // Adds one flag per call, so that an index into `display.calls` also finds whether the mask
    // was up at that moment. The search for the mask comes first because calls may arrive before
    // it exists, and `Find` would throw.
    display.onPrepare = [&] {
        isMasked.push_back(!Drive::FindNodes("Obj_mask").empty() && Find("Obj_mask")->IsActiveInHierarchy());
    };
    // The last call that names its backdrop and its clues; what the scene builds later, such as a speech
    // bubble, cannot be known yet.
    const auto lastCallFor = [&](std::string_view scene) {
        std::vector<std::shared_ptr<const Engine::Texture>> pictures;
        for (const std::string part : {"Viewport/Content/Backdrop", "Viewport/Content/bg/Items"}) {
            for (const auto& graphic : Find(fmt::format("{}/view/{}", scene, part))
                                           ->GetAllInChildren<Engine::Graphic>(Engine::Descendants::All))
                graphic->AddPictures(pictures);
        }
        // Tests and then decrements: three calls are visited as 2, 1, 0, and an empty list ends at
        // once without wrapping around.
        for (std::size_t call = display.calls.size(); call-- > 0;) {
            const auto& asked = display.calls[call];
            // Without the check for emptiness `all_of` would hold for no pictures at all, and any
            // call would match. A texture that is gone locks to null and so matches none that is
            // still in use.
            if (!pictures.empty() && std::ranges::all_of(pictures, [&](const auto& picture) {
                    return std::ranges::any_of(asked,
                                               [&](const auto& each) { return each.lock() == picture; });
                }))
                return std::optional(call);
        }
        // The type is spelled out because both returns of the lambda must deduce the same one.
        return std::optional<std::size_t>();
    };
    driver.OpenLevel(9001);
    const auto first = lastCallFor("Obj_scene/One");
    ASSERT_TRUE(first);
    EXPECT_TRUE(isMasked.at(*first));

    // Taken while scene One is still on, to show that the request for scene Two came during the
    // steps that follow. If Two never shows, `at` throws at the end of the list instead of looping
    // on.
    const std::size_t before = display.calls.size();
    for (std::size_t step = 0; !Find("Obj_scene/Two")->IsActiveSelf(); ++step)
        ASSERT_TRUE(Play(kWalkthrough.at(step)));
    const auto second = lastCallFor("Obj_scene/Two");
    ASSERT_TRUE(second);
    EXPECT_GE(*second, before);
    EXPECT_TRUE(isMasked.at(*second));
}

TEST_F(Level, AsksForTheScareWhenItIsArmedAndForTheNextSceneOnceOneIsWon) {
    PutStory();
    driver.OpenLevel(9001);
    // The first call since `since` that names every picture at and under the node.
    const auto callFor = [&](std::string_view path, std::size_t since) {
        std::vector<std::shared_ptr<const Engine::Texture>> pictures;
        for (const auto& graphic : Find(path)->GetAllInChildren<Engine::Graphic>(Engine::Descendants::All))
            graphic->AddPictures(pictures);
        // An empty list would match the first call it is compared with and prove nothing.
        EXPECT_FALSE(pictures.empty()) << path;
        for (std::size_t call = since; call < display.calls.size(); ++call) {
            if (std::ranges::all_of(pictures, [&](const auto& picture) {
                    return std::ranges::any_of(display.calls[call],
                                               [&](const auto& each) { return each.lock() == picture; });
                }))
                return std::optional(call);
        }
        return std::optional<std::size_t>();
    };
    // Shared by the rest of the test, so each part goes on where the last one stopped.
    std::size_t step = 0;
    while (!kWalkthrough.at(step).starts_with("tap BtnFail")) ASSERT_TRUE(Play(kWalkthrough.at(step++)));
    // The claw shows 1.4 s after the scare is armed.
    std::size_t before = display.calls.size();
    // This step ends while the claw is still hidden, so a request found here was made ahead of
    // time.
    ASSERT_TRUE(Play(kWalkthrough.at(step++)));
    EXPECT_TRUE(callFor("UIFailani", before));
    // The scene that the failure hides shows again once the claw is done.
    before = display.calls.size();
    ASSERT_TRUE(Play(kWalkthrough.at(step++)));
    EXPECT_TRUE(callFor("Obj_scene/One/view/Viewport/Content/Backdrop", before));

    while (kWalkthrough.at(step) != "tap BtnWin") ASSERT_TRUE(Play(kWalkthrough.at(step++)));
    before = display.calls.size();
    // Plays the tap without the checks of the next step, which would let time pass until scene Two
    // is shown.
    ASSERT_TRUE(Play("tap BtnWin"));
    // Both searches start at the same call, so the two indexes can be compared: the scene has to
    // be named in an earlier call than the mask.
    const auto scene = callFor("Obj_scene/Two", before);
    const auto mask = callFor("Obj_mask", before);
    ASSERT_TRUE(scene && mask);
    // The mask shows first, and hides the scene until it fades.
    EXPECT_GT(*mask, *scene);
    EXPECT_FALSE(Find("Obj_scene/Two")->IsActiveSelf());
}

// The parameter is the number of steps played before the level is destroyed, from none to all but
// the last.
struct LevelInMidPlay : FixtureLevel, testing::WithParamInterface<std::size_t> {};

TEST_P(LevelInMidPlay, CanBeDestroyed) {
    PutStory();
    driver.OpenLevel(9001);
    for (std::size_t i = 0; i < GetParam(); ++i) ASSERT_TRUE(Play(kWalkthrough[i]));

    Find("GameContainer")->Child(0)->Destroy();
    Pass(0.1s);
    // Counted only after the destruction has taken effect, since a step played earlier may rightly
    // have brought a failure.
    const int outcomes = Count(EventId_LevelFail) + Count(EventId_LevelComplete);
    // Long enough for a tween, intro or delayed ending that outlived the level to strike; it would
    // change the count or touch destroyed nodes.
    Pass(8s);
    EXPECT_FALSE(GameLevel4001::curActiveScene());
    EXPECT_EQ(Count(EventId_LevelFail) + Count(EventId_LevelComplete), outcomes);
}
INSTANTIATE_TEST_SUITE_P(AfterEachStep, LevelInMidPlay, testing::Range(std::size_t{0}, kWalkthrough.size()));

// The new level is set up beside the old one before that goes, so the current scene already
// belongs to the successor. If the old level cleared it regardless on its way out, `Scene` would
// find nothing.
TEST_F(Level, KeepsTheSceneOfItsSuccessorCurrentWhenItIsDestroyed) {
    PutPuppets();
    const Ref<GameLevel4001> old = Start().context;
    const auto layout = Engine::Runtime::Current().GetAssets().Load<Engine::Template>("levels/9001/level");
    const Ref<Node> next = layout->Instantiate(old->GetNode().Parent());
    next->Get<GameLevel4001>()->InitView(old->CurLevelData());
    old->GetNode().Destroy();
    Pass(0.1s);
    EXPECT_TRUE(Scene().GetNode().IsWithin(next));
}

TEST_F(Level, TimesItsIntrosByTheLastNarration) {
    files.PutSound("levels/9001/wind.ogg", 4s);
    PutPuppets("Puppet: {audioClip: ./wind}");
    Puppet& first = Start();
    EXPECT_EQ(TimesPlayed("levels/9001/wind"), 1);

    first.context->SetScene();
    // Scene Two has no clip of its own, because the extra keys go to scene One only, yet its intro
    // is timed by the 4 s of wind: 5.9 s in all. Without any narration 3 s stand in its place, as
    // in the jump test below, which expects 4.9.
    EXPECT_NEAR(SecondsUntil([] { return Scene().isPlaying; }), 0.3 + 4 + 1 + 0.5 + 0.1, 0.05);
}

TEST_F(Level, GoesOnWhenANarrationIsMissing) {
    PutPuppets("Puppet: {audioName: lost}");
    // Expected before the start, since the errors are logged while the level loads. The missing
    // sound must not keep the intro from ending, or `Start` would give up after 20 s.
    log.ExpectError("Level9001/lost.MP3 ResObj");
    log.ExpectError("音频加载失败=>Assets/Adr/Audio/Level9001/lost.MP3");
    Start();
    EXPECT_TRUE(Play("collect Key"));
}

TEST_F(Level, SkipsOneSceneAtAJumpEvenDuringAnIntro) {
    PutPuppets();
    // Opened without `Start`, which would wait until the intro to be interrupted is over.
    driver.OpenLevel(9001);
    const Puppet& first = Scene();
    Publish(EventId_JumpLevel);
    EXPECT_NEAR(SecondsUntil([] { return Scene().isPlaying; }), 0.3 + 3 + 1 + 0.5 + 0.1, 0.05);
    // The intro that was cut off must not finish later behind the new scene's back.
    EXPECT_FALSE(first.isPlaying);
    EXPECT_EQ(Count(EventId_LevelComplete), 0);
}

TEST_F(Level, TakesItsTitleHintAndAnswerFromItsRow) {
    PutPuppets("Puppet: {IsReadCfg: true}");
    const Puppet& scene = Start();
    EXPECT_TRUE(Play("expect TopCenter says Row title"));
    EXPECT_EQ(scene.tips, "Row hint");
    EXPECT_EQ(GameLevel4001::AnswerInfo(), "Row answer");
}

TEST_F(Level, TakesItsWordsFromItsTextFile) {
    files.PutSound("levels/9001/jingle.ogg", 1s);
    // Of two titles for one scene the later wins, so "Dropped" must not appear. The clue rows are
    // matched to the clues by position: "Iron key" goes to Key and "Wet coat" to Coat, with
    // `text1` as the label and `text2` as the remark.
    files.Put("levels/9001/text.json", R"([
        {"scene": "scenes1", "itemType": "title", "text1": "Dropped"},
        {"scene": "scenes2", "itemType": "title", "text1": "The Cellar"},
        {"scene": "scenes1", "itemType": "title", "text1": "The Hall"},
        {"scene": "scenes1", "itemType": "clue", "text1": "Iron key", "text2": "Rusty.", "audio": "jingle"},
        {"scene": "scenes1", "itemType": "clue", "text1": "Wet coat", "text2": "It drips."},
        {"scene": "scenes1", "itemType": "clue", "text1": "Ring", "text2": "Hers."},
        {"scene": "scenes1", "itemType": "win", "text1": "Stay"},
        {"scene": "scenes1", "itemType": "fail", "text1": "Run"},
        {"scene": "scenes1", "itemType": "choosetext", "text1": "What now?"},
        {"scene": "scenes1", "itemType": "specialtext", "text1": "Footsteps."}])");
    PutPuppets("", "{isLoadCfg: true}");
    Puppet& scene = Start();

    EXPECT_TRUE(
        Play("expect TopCenter says The Hall \n collect Coat \n expect One/Obj_text says It drips. \n"
             "collect Key \n expect ItemGridView says Iron key"));
    EXPECT_EQ(TimesPlayed("levels/9001/jingle"), 1);
    scene.Say(0);
    // Shown only for its words, so it gets no actions for its buttons.
    scene.WireChooser({}, {})->OnShow(0s);
    EXPECT_TRUE(
        Play("expect One/Obj_text says Footsteps. \n expect BtnWin says Stay \n expect BtnFail says Run \n"
             "expect ChooseWindow says What now?"));

    // The second scene has a title row and nothing else. What is missing is reported, once for the
    // three clues and once for the one line, and the words of the layout stay, hence "Cold." in
    // the end.
    log.ExpectError("0 'clue' rows where 3 are needed");
    log.ExpectError("0 'specialtext' rows where 1 are needed");
    scene.Win();
    EXPECT_TRUE(Play("expect TopCenter says The Cellar \n collect Key \n expect Two/Obj_text says Cold."));
}

TEST_F(Level, StacksWhateverASceneAddsInTheRightOrder) {
    PutPuppets(
        "/Late: {}, endings: {Win: {}}, choosers: {Second: {}}, overlays: {Note: {}}, bg: {Rug: {}}, "
        "content: {Sky: {}}");
    const Puppet& scene = Start();
    const auto namesIn = [](const Node& parent) {
        std::vector<std::string> names;
        for (const Ref<Node>& child : parent.Children()) names.push_back(child->Name());
        return names;
    };
    using testing::ElementsAre;
    // Additions join their own kind instead of going to the end: the overlay comes before the
    // choosers, Second follows ChooseWindow, and the endings come after both. The bar, the texts
    // and the shield remain last.
    EXPECT_THAT(namesIn(scene.GetNode()),
                ElementsAre("view", "Late", "Note", "ChooseWindow", "Second", "AboveChoosers", "Fail", "Win",
                            "Bar", "Txt", "Obj_text", "Obj_target", "Obj_par", "Obj_shield"));
    EXPECT_THAT(namesIn(scene.Content), ElementsAre("Backdrop", "Sky", "bg", "Light"));
    // An added picture goes before the clues, which stay last here.
    EXPECT_THAT(namesIn(scene.Content->Child("bg")),
                ElementsAre("Obj_temp", "temp", "images", "Rug", "Items"));
}

TEST_F(Level, BringsAZoomedPictureBackIntoView) {
    PutPuppets();
    Node& picture = Start().Content;
    // The wheel turns further than the zoom allows, so the scale stops at 2. The drag then moves
    // the picture well off centre; without that the last check would pass with nothing done.
    ASSERT_TRUE(Play("wheel Backdrop 20 \n drag Backdrop by 400 200 \n wait 1"));
    EXPECT_EQ(picture.scale.x, 2);
    EXPECT_GT(picture.anchoredPosition.x, 300);

    // Only the scale is animated here, so the way back to the centre has to come from the scene
    // itself.
    picture.TweenScale(1, 1s);
    Pass(3s);
    EXPECT_LT(picture.anchoredPosition.Length(), 1);
}

TEST_F(Level, PlaysAFrameStripFromItsLastFrame) {
    PutStory();
    driver.OpenLevel(9001);
    Publish(EventId_JumpLevel);
    Pass(0.6s);
    // The strip holds Up, Level and Down in this order. Looked at 0.6 s after the jump and then
    // once a second, it shows Down first, wraps to Up, goes on to Level and is back at Down at 3.6
    // s.
    for (const std::string_view frame : {"Down", "Up", "Level", "Down"}) {
        for (const Ref<Node>& each : Find("Moth")->Children())
            EXPECT_EQ(each->IsActiveSelf(), each->Name() == frame);
        Pass(1s);
    }
}

}  // namespace
}  // namespace Kestrune
