// Do Not Disturb. The maid on the ninth floor will not do the last room, and soon it is clear why.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The hotel corridor. The room at its end wakes at eight clues, the maid flees at ten, and at eleven its
/// guest begins to show.
class SceneOne1064 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 0.5s;
        OnTap(Clue(11), [this] { Show("Obj_win/BtnRole"); });
        ShowKuang();
        SetTap("BtnShui", [this] { Play("SkeletonXishoupen"); });
        StartMusic("bgm4", 2s);
    }

    void CheckCondition() override {
        if (CollectedCount() == 8) {
            Show("Obj_maoyan", "Obj_shou");
            Reveal(9, 8);
        } else if (CollectedCount() == 10) {
            Hide("Obj_nv", Clue(5));
            Reveal(10);
        } else if (CollectedCount() == 11) {
            Fade("Obj_nvgui", 1, 40s);
            After(10s, [this] { Reveal(11); });
        }
    }
};

REGISTER_COMPONENT(SceneOne1064);

}  // namespace
}  // namespace Kestrune
