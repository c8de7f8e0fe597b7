// Room 2094, Early Edition.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// A bus stop in fog. A passenger wavers until she is touched, the driver's head bleeds at a tap, and the
/// newspaper opens on clues of its own.
class SceneOne2094 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        SetTap("BtnTou", &SceneOne2094::ClickBtnTou);
        OnTap("Obj_gosh", &SceneOne2094::SteadyGhost);
        for (const Ref<clueItem>& clue : WireWindow("Obj_win/Obj_baozhi")->Items) {
            items.emplace_back(clue->GetNode().Get<AButton>());
            ++itemsCount;
        }
        ShowKuang();
        ChangeColor1();
        StartMusic("bgm7", 4.8s);
        RefreshCount();
    }

    void ChangeColor1() { pulse_ = Fade("Obj_gosh", 0.6F, 1s).Then(this, &SceneOne2094::ChangeColor); }
    void ChangeColor() { pulse_ = Fade("Obj_gosh", 1, 0.7s).Then(this, &SceneOne2094::ChangeColor1); }

    void SteadyGhost() {
        Fade("Obj_gosh", 1, 0.1s).Then(this, [this] { pulse_.Kill(); });
    }

    void ClickBtnTou() {
        Show("SkeletonXue");
        Play("SkeletonXue");
        Reveal(8);
    }

    Tween pulse_;
};

REGISTER_COMPONENT(SceneOne2094);

}  // namespace
}  // namespace Kestrune
