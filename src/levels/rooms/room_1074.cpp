// Not on Display. The museum's night porter has been guarding this tomb for longer than the museum has.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The storeroom: slide the lid off the case, and catch the priestess as she comes and goes. The moon rises
/// at six clues, and at eleven the porter's tail shows.
class SceneOne1074 final : public RoomScene {
    static constexpr const char* kGhost = "bg/Obj_gosh";

    void Init() override {
        RoomScene::Init();
        Hide(Clue(2));
        OnRelease<DragItemPosX>("bg/Drag_lid", [this] {
            Swap("bg/Drag_lid", "bg/Obj_zoomb");
            Show(Clue(2));
            After(0.5s, [this] { Show("window/mummy"); });
        });
        OnTap(Clue(6), &SceneOne1074::HoldGhost);
        DOFadeComplete1();
        StartMusic("bgm", 2s);
    }

    void DOFadeComplete1() {
        if (!isclick) Fade(kGhost, 0, 0.75s).Then(this, [this] { After(5s, &SceneOne1074::ShowGosh); });
    }

    void ShowGosh() { Fade(kGhost, 1, 0.5s).Then(this, &SceneOne1074::DOFadeComplete1); }

    void HoldGhost() {
        isclick = true;
        const Ref<Image> ghost = Prop<Image>(kGhost);
        ghost->color = {255, 255, 255, 255};
        ghost->Fade(1, 0.75s).Then(this, [ghost] { Tween::KillAllOf(ghost); });
    }

    void CheckCondition() override {
        if (CollectedCount() > 5) Uncover("bg/Obj_moon", 10);
        if (CollectedCount() > 10) Uncover("bg/Obj_human/Obj_tail", 11);
        if (CollectedCount() > 11) Show("window/bg1");
    }

    void Uncover(PropId prop, int clue) {
        Show(prop);
        SetHittable(Clue(clue), true);
    }

    bool isclick = false;
};

REGISTER_COMPONENT(SceneOne1074);

}  // namespace
}  // namespace Kestrune
