// Room 1081: a radio studio, and a caller who is still on hold.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// After the second clue the caller comes to the glass, and for a second she cannot be tapped away.
class SceneOne1081 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        BtnMask = SetTap("Obj_ani/Obj_mask", [this] { Hide("Obj_ani"); });
        OnTap(Clue(5), [this] { HideShowKuang(5); });
        StartMusic("bgm", 4s);
    }

    void CheckCondition() override {
        if (CollectedCount() == 2) After(1s, &SceneOne1081::ShowAni);
    }

    void ShowAni() {
        Show("Obj_ani");
        Loop(Prop("Obj_ani")->Child(1));
        After(1s, &SceneOne1081::Open);
    }

    void Open() { BtnMask->Enable(); }

    Ref<AButton> BtnMask;
};

REGISTER_COMPONENT(SceneOne1081);

}  // namespace
}  // namespace Kestrune
