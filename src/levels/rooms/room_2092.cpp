// Room 2092, The Bucket Gag.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The clown's wagon: the bucket lifts off his head, and two quick knocks let his partner out of her box.
class SceneOne2092 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        knocks_.Open();
        SetTap("Obj_zhixiang", &SceneOne2092::ClickZhixiang);
        OnRelease<DragItemY>("Obj_tong", &SceneOne2092::LiftBucket);
        StartMusic("funny2", 4.6s);
    }

    void OnUpdate() override { knocks_.Update(); }

    void ClickZhixiang() {
        if (knocks_.Tap() < 2) return;
        Swap("Obj_zhixiang", "Obj_zhixiangkai");
        Reveal(9);
        Show("Obj_zhixiangkai/Skeleton_tiaowu");
        Loop("Obj_zhixiangkai/Skeleton_tiaowu");
        PlaySound("Level1093/dance_loop");
    }

    void LiftBucket() {
        Reveal(3);
        Swap("Obj_role1", "Obj_role2");
        Hide("Obj_tong", Clue(4));
    }

    TapWindow knocks_;
};

REGISTER_COMPONENT(SceneOne2092);

}  // namespace
}  // namespace Kestrune
