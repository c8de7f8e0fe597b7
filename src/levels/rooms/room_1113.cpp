// Room 1113, Until I Say Stop: a ballet lesson that nobody ended.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// Madame's hat and then her veil come off, and show why she has said nothing. Her note opens as it is found.
class SceneOne1113 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        OnRelease("Obj_hat", [this] { Swap("Obj_hat", "Obj_Drag"); });
        OnRelease("Obj_Drag", &SceneOne1113::LiftVeil);
        Conceal("itemShoe (2)", "itemShoe (5)");
        Loop("SkeletonGraphic (nvshi)");
    }

    void CheckCondition() override {
        if (IsShow || !IsCollected("itemShoe (9)")) return;
        Show("window");
        IsShow = true;
    }

    void LiftVeil() {
        if (IsDrag) return;
        Play("SkeletonGraphic (nvshi)", "animation2");
        Reveal("itemShoe (2)");
        IsDrag = true;
        Hide("Obj_Drag");
    }

    bool IsShow = false;
    bool IsDrag = false;
};

REGISTER_COMPONENT(SceneOne1113);

}  // namespace
}  // namespace Kestrune
