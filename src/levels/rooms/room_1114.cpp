// Room 1114, The Last Order: a florist at the cemetery gate, and the one grave she cannot reach.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// Four lilies and then a cross are sent to the bare grave. The florist's face and the shadow at the gate
/// come in their own time, and the tenth clue opens the order card.
class SceneOne1114 final : public RoomScene {
    static constexpr int kFlowers = 4;

    void Init() override {
        RoomScene::Init();
        switchDelay = 2.5s;
        Loop("SkeletonGraphic (zhong)");
        Loop("SkeletonGraphic (hua)");
        SetTap("Btn_Send", &SceneOne1114::Send);
        After(15s, &SceneOne1114::ShowShadow);
        After(3s, &SceneOne1114::ChangeFace);
        Conceal("item1 (2)", "item1 (3)", "item1 (5)", "item1 (6)", "item1 (9)");
    }

    void CheckCondition() override {
        if (CollectedCount() == 10) Show("Obj_window");
    }

    void Send() {
        Hide("Btn_Send");
        if (ClickTime > kFlowers) return;
        if (ClickTime == kFlowers) {
            FlyToGrave("Obj_Cross").Then(this, [this] { Reveal("item1 (6)"); });
        } else {
            FlyToGrave("Obj_Flower").Then(this, &SceneOne1114::FetchNextFlower);
        }
        ++ClickTime;
    }

    Tween FlyToGrave(PropId gift) const {
        Fade(gift, 1, 0.5s);
        return Prop(gift)->TweenWorld(Prop("Trans_Pos")->WorldPosition(), 0.5s);
    }

    void FetchNextFlower() {
        Fade("Obj_Flower", 0, 0.1s).Then(this, [this] { Prop("Obj_Flower")->SetLocalPosition({256, -412}); });
        Show("Btn_Send");
    }

    void ChangeFace() {
        Play("SkeletonGraphic (ren)", "animation2")->Then(this, [this] { Reveal("item1 (3)"); });
    }

    void ShowShadow() {
        Show("Obj_Shadow");
        Fade("Obj_Shadow", 1, 0.3s);
        Reveal("item1 (9)");
    }

    int ClickTime = 0;
};

REGISTER_COMPONENT(SceneOne1114);

}  // namespace
}  // namespace Kestrune
