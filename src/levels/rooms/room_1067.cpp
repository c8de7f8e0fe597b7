// The Thaw. The best snowman in the churchyard has stood since the night that the sexton went missing.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The churchyard: dig at the mound and pull off the glove. At eleven clues the nose falls, and two quick
/// taps break the head open.
class SceneOne1067 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        SetTap("BtnTou", &SceneOne1067::ClickBtnTou);
        OnDrop("Obj_wa", {.x = {-340, -210}, .y = {-260, -190}}, [this] {
            Swap("Obj_wa", "SkeletonChanzi");
            Loop("SkeletonChanzi");
            After(1.6s, &SceneOne1067::StopPlayAni);
        });
        OnSwipe("Obj_changshoutao", Swipe::Up, 2, [this] {
            Swap("Obj_changshoutao", "Obj_shoutao1");
            Reveal(6);
        });
        ShowKuang();
        StartMusic("bgm7", 2s);
    }

    void StopPlayAni() {
        Hide("SkeletonChanzi");
        Show("Obj_yinying", "Obj_shoutao");
        Reveal(1);
    }

    void CheckCondition() override {
        if (CollectedCount() == 11) StartRoutine(DropNose());
    }

    Routine DropNose() {
        const Ref<Node> nose = Prop("Obj_bizi");
        co_await 1.5s;
        nose->TweenRotation(-5, 0.1s);
        co_await 0.1s;
        nose->TweenRotation(5, 0.2s);
        co_await 0.2s;
        nose->TweenRotation(-5, 0.1s);
        co_await 0.1s;
        nose->TweenLocalY(-200, 0.3s).Then(this, [this] {
            Hide("Obj_bizi");
            Prop<AButton>("BtnTou")->Enable();
        });
    }

    void ClickBtnTou() {
        if (headTaps_.Tap() > 1) Play("SkeletonTou", "animation2")->Then(this, [this] { Reveal(0); });
    }

    void OnUpdate() override { headTaps_.Update(); }

    TapWindow headTaps_;
};

REGISTER_COMPONENT(SceneOne1067);

}  // namespace
}  // namespace Kestrune
