// Room 1111, Late Return: a library that collects its fines.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The key under the rug opens the lost property cupboard, and the phone in it holds two clues. At eleven
/// a camera drops from the gallery with the last.
class SceneOne1111 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        WireWindow("Obj_win/shouji");
        WireWindow("Obj_win/huamian");
        OnDrop("Obj_yaoshi", {.x = {-678, -590}, .y = {-427, -358}}, [this] {
            Hide("Obj_yaoshi");
            Show("Obj_guizikai", "Obj_shouji");
        });
        OnSwipe("Obj_ditan1", Swipe::Down, 8, [this] {
            Swap("Obj_ditan1", "Obj_ditan");
            Show("Obj_yaoshi");
        });
        ShowKuang();
    }

    void CheckCondition() override {
        if (CollectedCount() != 11) return;
        Show("Obj_xiangji");
        Prop("Obj_xiangji")->TweenWorldY(-373, 0.3s);
    }
};

REGISTER_COMPONENT(SceneOne1111);

}  // namespace
}  // namespace Kestrune
