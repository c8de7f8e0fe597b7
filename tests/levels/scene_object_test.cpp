/*
 * Plays two scenes of SceneObject, "scene2" and "scene3", on trees made for the purpose, and
 * follows their clues by what is shown or hidden. Open() joins the test's own YAML with the parts
 * both scenes share, names the root and then calls Init. The tests then tap, hold and drag on the
 * nodes, and TapAndListen waits 1.2 s after a tap so that a clue's line can end before the next
 * one.
 */
#include "engine/scene/registry.h"
#include "framework/framework_test.h"
#include "framework/ui/abutton.h"

namespace Kestrune {
namespace {

struct FlatScene : FrameworkTest {
    void Open(const std::string& name, const std::string& yaml) {
        files.Put(
            "clue.yaml",
            R"({size: [60, 60], Image: {}, AButton: {}, clueItem: {dialogueGroup: Hm.}, /icon: {active: false, Image: {sprite: "levels/shared/interface#frame"}}})");
        scene = Build(yaml + R"(
SceneObject: {}
/Obj_target: {at: [0, 450]}
/Obj_text: {active: false, VerticalLayoutGroup: {}, /Txt_dialog: {Text: {}}})");
        scene->SetName(name);
        Engine::Registry::Call(scene, "Init", {});
    }
    bool IsShown(std::string_view path) const { return scene->Child(path)->IsActiveInHierarchy(); }
    void TapAndListen(std::string_view path) {
        Tap(scene->Child(path));
        Wait(1.2s);
    }

    Ref<Node> scene;
};

TEST_F(FlatScene, TheBedShakesAtTheTenthClueAndHidesTheLastTwo) {
    std::string clues;
    for (int i = 0; i < 8; ++i) {
        clues += "    /" + std::to_string(i) + ": {use: clue, at: [" + std::to_string(i * 80) + ", 200]}\n";
    }
    Open("scene2", R"(
/bg:
  /images:
    /Btnchuang: {at: [-500, 0], Image: {}, AButton: {}}
    /BtnMatong: {at: [-300, 0], Image: {}, AButton: {}}
    /Obj_toufa: {active: false}
    /Obj_dianzi: {at: [100, -400], Image: {}}
    /chuang: {at: [0, -200], Image: {}, AButton: {enabled: false}}
  /Items:
    /Obj_matong: {use: clue, at: [-300, 0], Image: {raycastTarget: false}, AButton: {enabled: false}}
    /Obj_dao: {use: clue, at: [300, 0], AButton: {enabled: false}}
    /Obj_jiaoyin: {use: clue, at: [500, 0], active: false}
)" + clues + R"(
/Obj_tip1: {active: false, AButton: {}}
/Obj_tip: {active: false, /Obj_role: {use: clue, at: [700, 0]}})");

    for (int taps = 1; taps <= 3; ++taps) {
        TapAndListen("bg/images/Btnchuang");
        EXPECT_EQ(IsShown("bg/images/Btnchuang"), taps < 3);
    }
    const Engine::Vec2 mat = scene->Child("bg/images/Obj_dianzi")->WorldBounds().Centre();
    // Held for 1.5 s the mat stays at 100; held for 2.2 s it moves to -235.
    for (const Seconds hold : {1.5s, 2.2s}) {
        Press(mat);
        Wait(hold);
        Release(mat);
        Wait(0.3s);
        EXPECT_EQ(scene->Child("bg/images/Obj_dianzi")->anchoredPosition.x, hold > 2s ? -235 : 100);
    }
    // The clue at this spot starts with its button disabled, so BtnMatong has to be tapped first.
    TapAndListen("bg/images/BtnMatong");
    TapAndListen("bg/Items/Obj_matong");
    for (int i = 0; i < 8; ++i) TapAndListen("bg/Items/" + std::to_string(i));
    // Nine clues are taken so far, Obj_matong and the eight numbered ones, so the bed must not
    // open the tip yet. Obj_dao makes ten.
    TapAndListen("bg/images/chuang");
    EXPECT_FALSE(IsShown("Obj_tip"));

    // Four moves of 0.2 s and three waits of 0.2 s between them.
    TapAndListen("bg/Items/Obj_dao");
    EXPECT_FALSE(scene->Get<AButton>("bg/images/chuang")->IsEnabled());
    // The moves and waits add up to 1.4 s, of which 1.2 s passed inside TapAndListen; 0.25 s more
    // takes it past the end.
    Wait(0.25s);
    TapAndListen("bg/images/chuang");
    TapAndListen("Obj_tip/Obj_role");
    EXPECT_FALSE(IsShown("Obj_tip"));
    EXPECT_TRUE(IsShown("bg/Items/Obj_jiaoyin"));
}

TEST_F(FlatScene, OnlyTheWipedTabletIsAClueAndNoneIsTakenWhileAnotherSpeaks) {
    Open("scene3", R"(
/bg:
  /Items:
    /Jar: {use: clue, at: [300, 0]}
    /Obj_paizi: {use: clue, at: [-337, 0]}
    /Obj_paizi1: {use: clue, at: [-337, 0], active: false}
  /Obj_bu: {Image: {}})");
    Tap(scene->Child("bg/Items/Obj_paizi"));
    EXPECT_FALSE(IsShown("Obj_text"));

    const Engine::Vec2 cloth = scene->Child("bg/Obj_bu")->WorldBounds().Centre();
    Drag(cloth, cloth + Engine::Vec2{-337, 0});
    Tap(scene->Child("bg/Items/Jar"));
    EXPECT_TRUE(IsShown("Obj_text"));
    // Jar is still speaking, so this tap is refused, but its 1.2 s wait outlasts Jar's line and
    // the same tap then succeeds.
    TapAndListen("bg/Items/Obj_paizi1");
    EXPECT_FALSE(IsShown("bg/Items/Obj_paizi1/icon"));
    TapAndListen("bg/Items/Obj_paizi1");
    EXPECT_TRUE(IsShown("bg/Items/Obj_paizi1/icon"));
}

}  // namespace
}  // namespace Kestrune
