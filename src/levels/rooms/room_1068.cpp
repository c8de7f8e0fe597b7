// Curtain Call. The conjuror's last trick, sawing a lady in three, was never finished.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The theatre: draw the curtains, unlock the cabinet, and with four clues found the crystal ball shows the
/// rest.
class SceneOne1068 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Loop(Prop("Obj_rentou")->Child(0));
        for (const char* strip : {"Obj_taizi1", "Obj_taizi2", "Obj_men2"}) PlayFrames(strip, 0s, 0.4s);
        for (const char* strip : {"Obj_dengdai", "Obj_dengdai2"}) PlayFrames(strip, 0s, 0.2s);
        OnRelease<DragItemLeftRight1>("bg1", &SceneOne1068::DrawCurtains)->SetDistance(10);
        OnDrop("Obj_yaoshi", {.x = {274, 338}, .y = {-25, 83}}, [this] {
            Hide("Obj_yaoshi");
            Swap("Obj_men2", "Obj_men3");
            Reveal(8);
        });
        ShowKuang();
    }

    void DrawCurtains() {
        isOpen = true;
        Prop<Image>("bg1")->Disable();
        for (const char* curtain : {"bg1/Obj_lianzi1", "bg1/Obj_lianzi2"})
            Prop(curtain)->TweenSizeDelta({0, 417.03}, 0.5s);
        CheckCondition();
    }

    void CheckCondition() override {
        if (isOpen && CollectedCount() == 4) Prop("Obj_qiu1")->Child(0)->Get<AButton>()->Enable();
    }

    bool isOpen = false;
};

REGISTER_COMPONENT(SceneOne1068);

}  // namespace
}  // namespace Kestrune
