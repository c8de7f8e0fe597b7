// Room 1087: a camp in the pines, and the boy who was left on watch.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// A cola coaxes the sentry from behind his shield; without its battery the tent goes dark.
class SceneOne1087 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Loop("Obj_dunpai");
        OnDrop("Obj_kele", {.x = {340, 560}, .y = {-566, -313}}, [this] {
            Hide("Obj_kele");
            StartRoutine(PlayDunPai());
        });
        OnRelease("Obj_dianchi", [this] {
            Hide("Obj_dianchi", "Obj_liang", Clue(6));
            Reveal(5);
        });
    }

    Routine PlayDunPai() {
        Play("Obj_dunpai", "animation2");
        co_await 2s;
        Loop("Obj_dunpai", "animation3");
        Reveal(3);
    }
};

REGISTER_COMPONENT(SceneOne1087);

}  // namespace
}  // namespace Kestrune
