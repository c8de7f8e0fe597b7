// The Late Shift. The pit was sealed with a shift still below, and the tally board has been keeping count.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The pit head: swipe the sign aside, and unlock the lamp room. At five clues a light shows in the tunnel.
class SceneOne1065 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        OnSwipe("Obj_paizi1", Swipe::Left, 8, [this] {
            Swap("Obj_paizi1", "Obj_paizi2");
            Reveal(3);
        });
        OnDrop("Obj_yaoshi", {.x = {380, 440}, .y = {10, 50}}, [this] {
            Hide("Obj_yaoshi");
            Swap("Obj_men", "Obj_menkai");
            Reveal(4, 5);
        });
        StartMusic("bgm7", 2s);
    }

    void CheckCondition() override {
        if (CollectedCount() != 5) return;
        Show("Obj_liang");
        Reveal(2);
    }
};

REGISTER_COMPONENT(SceneOne1065);

}  // namespace
}  // namespace Kestrune
