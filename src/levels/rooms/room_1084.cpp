// Room 1084: a game of hide-and-seek in the wheat, which a storm interrupted.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// A tap turns the counting boy round. Eight clues bring footprints, and nine the sister who made them.
class SceneOne1084 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Loop("SkeletonXioahai");
        Btn_xiaohai = SetTap("SkeletonXioahai", &SceneOne1084::TurnRound);
        ShowKuang();
        Obj_thender = Content->Find("bg/Obj_thander");
        if (Obj_thender) ShowThender();
        StartMusic("bgm7", 5.4s);
    }

    void CheckCondition() override {
        if (CollectedCount() == 8) {
            Show("Obj_jiaoyin");
            Reveal(1);
        } else if (CollectedCount() == 9) {
            Show("SkeletonNvHai");
            const Ref<Rig> woman = Prop<Rig>("SkeletonNvHai");
            Loop(woman, woman->Has("animation2") ? "animation2" : "animation");
            Reveal(0);
        }
    }

    void TurnRound() {
        Btn_xiaohai->Disable();
        Play("SkeletonXioahai", "animation2")->Then(this, &SceneOne1084::Finish);
    }

    void Finish() {
        Play("SkeletonXioahai", "animation3");
        Reveal(4);
    }

    /// Four beats of lightning, then five seconds of dark.
    void ShowThender() {
        Hide(Obj_thender);
        if (++ThenderTime < 5) {
            Show(Obj_thender);
            After(0.2s, &SceneOne1084::ShowThender);
        } else {
            ThenderTime = 0;
            After(5s, &SceneOne1084::ShowThender);
        }
    }

    Ref<AButton> Btn_xiaohai;
    Ref<Node> Obj_thender;
    int ThenderTime = 0;
};

REGISTER_COMPONENT(SceneOne1084);

}  // namespace
}  // namespace Kestrune
