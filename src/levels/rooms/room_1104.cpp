// Room 1104, Head Count.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The mortuary, where everything lies in plain sight. The attendant keeps no frame once he is found.
class SceneOne1104 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        OnTap(Clue(5), [this] { HideShowKuang(5); });
    }
};

REGISTER_COMPONENT(SceneOne1104);

}  // namespace
}  // namespace Kestrune
