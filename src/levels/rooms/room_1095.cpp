// Room 1095, Her Mother's Eyes.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The doll maker's parlour. She fades when she is noticed and comes back when the lamp fails; the drawer
/// and the door give way as the clues mount up. The doll does not like to be touched.
class SceneOne1095 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        failAni = LoadScare("Obj_win");
        OnTap(Clue(3), &SceneOne1095::FadeMother);
        OnTap("Obj_wawa1", &SceneOne1095::Stare);
        ShowKuang();
        StartMusic("bgm4", 4s);
    }

    void CheckCondition() override {
        if (CollectedCount() == 8) Prop<AButton>("BtnGuizi")->Enable();
        if (CollectedCount() == 9) StartRoutine(PlayDeng());
        if (CollectedCount() == 11) Prop<AButton>("Obj_men")->Enable();
    }

    void FadeMother() {
        Fade("Obj_mama1", 0, 5s).Then(this, [this] {
            Reveal(4);
            Hide(Clue(3));
        });
    }

    void Stare() {
        Show("Obj_win");
        Play("Obj_win/SkeletonYanQIu")->Then(this, [this] { failAni->ShowFailAin(1.3s); });
        After(2s, &SceneOne1095::CloseWin);
    }

    void CloseWin() {
        Hide("Obj_win");
        // A claw cut short here would otherwise finish its stroke at the start of the next scare.
        if (failAni->uiFailani) Hide(failAni->uiFailani);
    }

    Routine PlayDeng() {
        Hide("Obj_deng");
        co_await 0.2s;
        Show("Obj_deng");
        co_await 0.2s;
        Hide("Obj_deng", Clue(4));
        Show("Obj_mama2", "Obj_xue");
        Reveal(9, 10);
    }

    Ref<FailAni> failAni;
};

REGISTER_COMPONENT(SceneOne1095);

}  // namespace
}  // namespace Kestrune
