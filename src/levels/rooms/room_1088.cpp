// Room 1088: a birthday party whose guests crept away during blind man's buff.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The battery lights the projector, the blindfold comes off, and the jack-in-the-box jumps at every tap.
class SceneOne1088 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Hide("Obj_liang");
        StartMusic("funny", 4s);
        OnTap("Btn_qikou", [this] { Play("Obj_qikou")->Then(this, &SceneOne1088::OnComplete); });
    }

    void InitEvent() override {
        RoomScene::InitEvent();
        OnRelease("Obj_dianchi", [this] {
            Swap("Obj_dianchi", "Obj_liang");
            Show(Clue(6));
            Reveal(6, 5);
        });
        OnRelease("Obj_yanzhao", [this] {
            Hide("Obj_yanzhao");
            Reveal(10);
        });
    }

    void OnComplete() { Loop("Obj_qikou", "animation2"); }
};

REGISTER_COMPONENT(SceneOne1088);

}  // namespace
}  // namespace Kestrune
