// Room 1116, Always Noon: a painter who dared not let his sun go down.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// After five clues the painted sun can be pulled down, and the studio turns into its night side with seven
/// more.
class SceneOne1116 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Dg_sun = OnRelease<DragItemY>("bg1/Dg_sun", &SceneOne1116::BringNight);
        Dg_sun->Disable();
        OnTap("bg2/Btn_yanzhu", &SceneOne1116::OpenEye);
        Conceal("Image (1)", "Image (2)", "Image (3)", "Image (4)", "Image (5)", "Image (6)", "Image (7)");
    }

    void CheckCondition() override {
        if (CollectedCount() == 5) Dg_sun->SetEnabled(true);
    }

    void BringNight() {
        HideShowKuang();
        Swap("bg1", "bg2");
        Loop("bg2/SkeletonGraphic (shangdiao)");
        Play("bg2/SkeletonGraphic (shou)")->Then(this, [this] {
            Loop("bg2/SkeletonGraphic (shou)", "animation2");
        });
        Reveal("Image (2)", "Image (3)", "Image (4)", "Image (5)", "Image (6)", "Image (7)");
    }

    void OpenEye() {
        Show("bg2/SkeletonGraphic (yanzhu)");
        Play("bg2/SkeletonGraphic (yanzhu)")->Then(this, [this] { Reveal("Image (1)"); });
    }

    Ref<DragItemY> Dg_sun;
};

REGISTER_COMPONENT(SceneOne1116);

}  // namespace
}  // namespace Kestrune
