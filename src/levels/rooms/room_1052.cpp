// Please Stand By. The repairman has got inside his work.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The television shop: one set is all static, and can be tapped after a second. The template does the rest.
class SceneOne1052 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Repeat(0.5s, 0.2s, &SceneOne1052::PlayAni);
        After(1s, [this] { Prop<AButton>("Obj_bg1/Obj_pingmu")->Enable(); });
        ShowKuang();
    }

    void PlayAni() {
        const Ref<Node> mosaic = Prop("Obj_bg1/Obj_pingmu/Obj_masaike");
        mosaic->SetActive(!mosaic->IsActiveSelf());
    }
};

REGISTER_COMPONENT(SceneOne1052);

}  // namespace
}  // namespace Kestrune
