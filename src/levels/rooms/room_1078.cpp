// The Last Waltz. A bride was left standing in the ballroom, and is still looking for a partner.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The ballroom: prise up the sprung floor. From the seventh clue the chandelier fails, and each time she is
/// nearer.
class SceneOne1078 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Loop("SkeletonDiBan");
        OnDrop("Obj_qiaogun", {.x = {50, 180}, .y = {-500, -180}}, [this] {
            Hide("Obj_qiaogun", Clue(7));
            Play("SkeletonDiBan", "animation2");
            Reveal(9);
        });
        ShowKuang();
        StartMusic("bgm4", 2s);
    }

    void CheckCondition() override {
        if (CollectedCount() >= 7 && CollectedCount() <= 9) StartRoutine(Flicker());
    }

    Routine Flicker() {
        co_await 1.2s;
        ++index;
        Hide("Obj_deng", "Obj_men");
        co_await 0.2s;
        Show("Obj_deng", "Obj_men");
        for (int place = 1; place <= 3; ++place)
            Prop(fmt::format("Obj_role{}", place))->SetActive(place == index);
        if (index == 3) Reveal(3);
    }

    int index = 0;
};

REGISTER_COMPONENT(SceneOne1078);

}  // namespace
}  // namespace Kestrune
