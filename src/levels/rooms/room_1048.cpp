// Dear Diary. A writer's diary has been writing back, and the other author lives under her floor.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The garret: the screwdriver lifts the board over the diary. The phone, the diary and the safe each open a
/// page of "Obj_window", and closing the page collects its clue.
class SceneOne1048 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        OnDrop("Obj_luosidao", {.x = {-280, 60}, .y = {-280, -140}}, &SceneOne1048::LiftBoard);
        int page = 1;
        for (const int clue : {6, 3, 4})
            SetTap(Prop("Obj_window")->Child(page++), [this, clue] { Collect(clue); });
        StartMusic("bgm", 2s);
    }

    void LiftBoard() {
        Hide("Obj_luosidao");
        Swap("Obj_diban", "Obj_dibanAni");
        Play("Obj_dibanAni")->Then(this, [this] { Hide("Obj_dibanAni"); });
        Prop<AButton>("BtnRiji")->Enable();
    }
};

REGISTER_COMPONENT(SceneOne1048);

}  // namespace
}  // namespace Kestrune
