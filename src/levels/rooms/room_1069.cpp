// Service Wash. The launderette's attendant saw what one customer was washing out.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The launderette: open the running machine and dig through the basket. At eleven clues the key works on the
/// hatch, and the attendant is behind it.
class SceneOne1069 final : public RoomScene {
    static constexpr int kAttendant = 10;

    void Init() override {
        RoomScene::Init();
        SetTap("BtnXiyiji", [this] {
            Show("Obj_xue", "SkeletonHand");
            Play("SkeletonHand");
            Reveal(8);
        });
        Loop("SkeletonGui");
        OnRelease("Obj_yifu/Obj_yifu1", [this] { Hide("Obj_yifu/Obj_yifu1"); });
        OnRelease("Obj_yifu/Obj_yifu2", [this] {
            Hide("Obj_yifu/Obj_yifu2");
            Reveal(6);
        });
        OnDrop("Obj_yaoshi", {.x = {-600, -540}, .y = {115, 160}}, &SceneOne1069::OpenHatch)->Disable();
        SetTap("Obj_win2/BtnRole",
               [this] { Fade("Obj_win2/Obj_ayi", 1, 0.5s).Then(this, [this] { Reveal(kAttendant); }); });
        ShowKuang();
        StartMusic("bgm", 2s);
    }

    void CheckCondition() override {
        if (CollectedCount() == 11) Prop<DragItem>("Obj_yaoshi")->Enable();
    }

    void OpenHatch() {
        Swap("Obj_yaoshi", "Obj_win2");
        for (int clue = 0; clue < std::ssize(items); ++clue) {
            if (clue != kAttendant) Hide(Clue(clue));
        }
    }
};

REGISTER_COMPONENT(SceneOne1069);

}  // namespace
}  // namespace Kestrune
