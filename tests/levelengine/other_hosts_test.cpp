/*
 * Builds small node trees from YAML, drives level hosts, a chapter and a dialogue player through
 * them, and compares what they announce with an expected sequence. Handlers registered on the bus
 * append to one shared trail; Heard() ticks once and takes that trail, so each check covers what
 * was announced since the last one. Scene hooks arrive there through a "hook" message, which lets
 * a test see leaving, entering and completion in a single order. Listeners must therefore be
 * registered before the action they are to record.
 */
#include "levelengine/other_hosts.h"

#include "engine/scene/registry.h"
#include "framework/framework_test.h"
#include "levelengine/chatper_object_base.h"
#include "levelengine/play_dialog.h"
#include "levelengine/scene_object_base.h"

namespace Kestrune {
namespace {

/// A scene that needs no standard host, and announces its hooks on the bus.
class LoneScene final : public SceneObjectBase {
    void Init() override {
        // Matches the two clues, Key and Pin, that scene.yaml holds, so the chapter test below has
        // to take both before the level completes.
        itemsCount = 2;
        Announce("init");
    }
    void ExcuteOtherEvent() override { Announce("enter"); }
    void DestoryScene() override { Announce("leave"); }
    void Announce(const std::string& hook) const { Publish("hook", hook + ' ' + GetNode().Name()); }
};
REGISTER_COMPONENT(LoneScene);

class PlainChapter final : public ChatperObjectBase {
    Seconds DelaySwitchScene() override { return 1s; }
};
REGISTER_COMPONENT(PlainChapter);

struct Hosts : FrameworkTest {
    Hosts() {
        files.Put("marker.yaml", "{/ahead: {}, /reached: {}}");
        files.Put("scene.yaml", R"(
/view: {/Viewport: {/Content: {/bg: {/Items: {
  /Key: {use: levels/shared/clue, size: [90, 90], at: [0, 0], label: Key, remark: [Cold., Wet.], icon: "levels/shared/interface#frame"},
  /Pin: {use: levels/shared/clue, size: [90, 90], at: [200, 0], label: Pin, remark: Sharp., icon: "levels/shared/interface#frame"}}}}}}
/Obj_text: {use: levels/shared/dialogue_box, active: false}
/Obj_target: {/Obj_light: {ClipPlayer: {clips: {turn: {length: 1}}, play: turn}}}
/Obj_par: {})");
        Listen("hook", [this](const std::string& hook) { trail.push_back(hook); });
        Listen(EventId_LevelComplete, Note("complete"));
    }

    void Listen(std::string_view event, auto function) {
        PubSubManager::instance().Register(event, &owner, std::move(function));
    }
    std::vector<std::string> Heard() {
        Tick();
        return TakeTrail();
    }
    Ref<GameLevel3001> ProgressHost(const std::string& scenes) {
        return Build(R"(
GameLevel3001: {}
/Obj_progress: {Image: {}}
/sl_progress: {/a: {use: marker}, /b: {use: marker}, /c: {use: marker}}
/ItemGridView: {AGridViewTwo: {cellSize: [100, 100]}, /Viewport: {/Content: {}}}
/Obj_mask: {Image: {}, /Txt_des: {Text: {}}}
/Obj_shield: {active: false}
/Obj_scene: )" + scenes)
            ->Get<GameLevel3001>();
    }
};

TEST_F(Hosts, ProgressHostIntroducesEachSceneAndCompletesAfterTheLast) {
    files.PutSound("voice.ogg", 2s);
    const auto host = ProgressHost(R"({/A: {use: scene, LoneScene: {des: Dusk, audioClip: voice}},
  /B: {active: false, LoneScene: {des: Night}}, /C: {active: false, LoneScene: {}}})");
    EXPECT_THAT(Heard(), ElementsAre("init A", "init B", "init C", "enter A"));
    EXPECT_FLOAT_EQ(host->Get<Image>("Obj_progress")->fillAmount, 0.1F);
    // The two waits bracket the end of the mask: still up after about 3.6 s, gone after about 3.9
    // s.
    Wait(3.6s);
    EXPECT_TRUE(host->Child("Obj_mask")->IsActiveSelf());
    Wait(0.3s);
    EXPECT_FALSE(host->Child("Obj_mask")->IsActiveSelf());
    EXPECT_TRUE(host->GetTransByIndex(1));
    host->OnShowAnswer();
    EXPECT_EQ(host->GetNode().GetAllInChildren<KuangItem>().size(), 2);

    host->SetScene();
    EXPECT_THAT(Heard(), ElementsAre("leave A", "enter B"));
    EXPECT_EQ(host->Get<Text>("Obj_mask/Txt_des")->GetText(), "Night");
    EXPECT_FLOAT_EQ(host->Get<Image>("Obj_progress")->fillAmount, 0.6F);
    for (const char* shown : {"Obj_mask", "Obj_scene/B", "sl_progress/b/reached"})
        EXPECT_TRUE(host->Child(shown)->IsActiveSelf()) << shown;
    for (const char* hidden : {"Obj_scene/A", "sl_progress/c/reached"})
        EXPECT_FALSE(host->Child(hidden)->IsActiveSelf()) << hidden;

    // Three calls for two remaining steps: B to C, C to completion, and a surplus one that must
    // add nothing to the trail.
    for (int i = 0; i < 3; ++i) host->SetScene();
    EXPECT_THAT(Heard(), ElementsAre("leave B", "enter C", "leave C", "complete"));
}

TEST_F(Hosts, ProgressOfASingleSceneIsFull) {
    EXPECT_EQ(ProgressHost("{/A: {LoneScene: {}}}")->Get<Image>("Obj_progress")->fillAmount, 1);
}

// Unlike the progress host above, this one passes over a scene that is inactive at the start: C
// gets neither "init" nor "enter", and leaving B completes the level.
TEST_F(Hosts, BareHostWalksItsActiveScenes) {
    const auto host = Build(R"({GameLevel4002: {}, /Obj_scene: {/A: {LoneScene: {}}, /B: {LoneScene: {}},
  /C: {active: false, LoneScene: {}}}})")
                          ->Get<GameLevel4002>();
    host->SetScene();
    EXPECT_THAT(Heard(), ElementsAre("init A", "init B", "leave A", "enter B"));
    EXPECT_FALSE(host->Child("Obj_scene/A")->IsActiveSelf());
    host->SetScene();
    host->SetScene();
    EXPECT_THAT(Heard(), ElementsAre("leave B", "complete"));
    EXPECT_TRUE(host->isLastChatper());
}

TEST_F(Hosts, EmptyHostIsAGameModeLikeAnyOther) {
    const auto host = Build("{GameLevel5001: {needTimeCount: false}}")->Get<BaseGameMode>();
    EXPECT_FALSE(host->needTimeCount);
    host->OnGameComplete();
    EXPECT_THAT(Heard(), ElementsAre("complete"));
}

TEST_F(Hosts, ChapterCollectsItsCluesIntoTheBarAndMovesTheHostOn) {
    const auto level = Build(R"(
use: levels/shared/level
/Obj_scene/A: {use: scene, LoneScene: {}, PlainChapter: {Obj_tarpos: Obj_par}})");
    level->Child("Obj_mask")->Hide();
    const auto chapter = level->Get<PlainChapter>("Obj_scene/A");
    const auto words = chapter->Get<Text>("Obj_text/Txt_dialog");
    Listen(EventId_PauseGameTimeCount, Note("pause"));
    chapter->Init();
    chapter->ExcuteOtherEvent();
    EXPECT_THAT(Heard(), ElementsAre("init A"));

    const Ref<Node> key = chapter->ItemRoot->Child("Key");
    Tap(key);
    // Key is offered again while its words are showing. A second count would reach the itemsCount
    // of 2 with Key alone.
    chapter->ClickClueItem(key);
    EXPECT_EQ(words->GetText(), "Cold.");
    Wait(2.1s);
    EXPECT_EQ(words->GetText(), "Wet.");
    EXPECT_EQ(chapter->gameLevel->GetTransByIndex(0)->Get<Text>("name")->GetText(), "Key");
    Wait(2.1s);
    EXPECT_FALSE(words->GetNode().IsActiveInHierarchy());

    Tap(chapter->ItemRoot->Child("Pin"));
    // Asking for Key's text replaces Pin's "Sharp.", which is why the box reads "Cold." a second
    // later.
    Publish(EventId_OpenDesText, key->Get<clueItem>());
    Wait(1s);
    EXPECT_EQ(words->GetText(), "Cold.");
    // About 2.8 s after Pin was tapped just the clock has paused; the switch has to fall before
    // 3.1 s.
    Wait(1.8s);
    EXPECT_THAT(Heard(), ElementsAre("pause"));
    Wait(0.3s);
    EXPECT_THAT(Heard(), ElementsAre("leave A", "complete"));
}

TEST_F(Hosts, DialogueGroupsPlayToTheirEndUnlessAClueSpeaks) {
    files.PutSound("voice.ogg", 2s);
    const auto node = Build(R"(
Image: {}
Button: {onClick: [{call: PlayDialog.PlayDia, text: 1}]}
PlayDialog:
  dialogObjects:
    - []
    - [{content: one, clip: voice, time: 9}, {content: two}, {content: three, time: 1}])");
    Listen(RefreshDesTextObj, [this](const std::string& line) { trail.push_back(line); });
    Listen(EventId_ForceOpenDesTextObj, [this](bool shown) { trail.emplace_back(shown ? "+" : "-"); });

    Tap(node);
    // Line one lasts as long as its 2 s clip, not its time of 9; two, with neither clip nor time,
    // passes at once; three takes 1 s. The group thus ends at about 3 s, just before the 3.1 s
    // that both waits add up to.
    Wait(1.9s);
    EXPECT_THAT(Heard(), ElementsAre("+", "one"));
    Wait(1.2s);
    EXPECT_THAT(Heard(), ElementsAre("+", "two", "+", "three", "-"));

    // The empty group closes the box at once ("-"). The stop then cuts group 1 after its first
    // line, and no second "-" follows, so hiding the box is not part of stopping.
    node->Get<PlayDialog>()->PlayDia(0);
    node->Get<PlayDialog>()->PlayDia(1);
    Publish(StopDiaLogCor);
    Wait(5s);
    EXPECT_THAT(Heard(), ElementsAre("-", "+", "one"));
    EXPECT_THROW(node->Get<PlayDialog>()->PlayDia(2), Error);
}

}  // namespace
}  // namespace Kestrune
