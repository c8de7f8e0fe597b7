// Level Minus Four. The car park's thermal camera keeps finding someone on a floor that is empty.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The car park: the camera shows two clues, those two show the guard, and swiping his locker open lets out
/// the rest.
class SceneOne1077 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        SetTap("BtnShexiang", &SceneOne1077::ClickBtnShexiang);
        SetTap("Obj_win/BtnMask", &SceneOne1077::OnClckMask);
        OnTap(Clue(9), [this] {
            Prop<ClipPlayer>("Obj_heiying")->SetLooping(false);
            After(1s, [this] { Place("Obj_heiying", {-531.1, Prop("Obj_heiying")->LocalPosition().y}); });
        });
        OnSwipe("Obj_xiangzi", Swipe::Left, 8, [this] {
            Show("Obj_xiangzi1", "Obj_win");
            Reveal(1);
            OnClckMask();
        })->Disable();
        ShowKuang();
        Blink();
        StartMusic("bgm2", 2s);
    }

    void Blink() {
        Fade("Obj_Point", 0, 0.75s).Then(this, [this] {
            Fade("Obj_Point", 1, 0.75s).Then(this, &SceneOne1077::Blink);
        });
    }

    void ClickBtnShexiang() {
        Prop<AButton>("BtnShexiang")->Disable();
        Reveal(0, 2);
        Fade("Obj_Point", 1, 0.75s).Then(this, [this] { Tween::KillAllOf(Prop<Image>("Obj_Point")); });
    }

    void CheckCondition() override {
        if (CollectedCount() != 2) return;
        Hide("Obj_rechengxiang", "Obj_shixiang1", Clue(0), Clue(2));
        Show("Obj_shixiang2", "Obj_shou", "Obj_bihua");
        Reveal(4, 3, 5);
        Prop<DragItem>("Obj_xiangzi")->Enable();
    }

    void OnClckMask() {
        Swap("Obj_wuti1", "Obj_wuti2");
        Show("Obj_yanjing", "Obj_dao", "Obj_zhuahen", "Obj_heiying");
        Reveal(7, 8, 11, 6, 10, 9);
    }
};

REGISTER_COMPONENT(SceneOne1077);

}  // namespace
}  // namespace Kestrune
