// Hush. The nursery is kept just as it was, by day. By night it is kept by someone else.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The nursery: six clues by lamplight, and then the lamp goes out on six more.
class SceneOne1076 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 2s;
        SetTap("Obj_an/BtnLian", [this] {
            Show("Obj_win/Btn_face");
            Fade("Obj_win/Btn_face", 1, 0.75s);
        });
        OnTap(Clue(0), [this] { After(2.2s, [this] { Show("Obj_win/Obj_gui"); }); });
        ShowKuang();
    }

    void CheckCondition() override {
        if (CollectedCount() == 6) StartRoutine(PutOutTheLamp());
        if (CollectedCount() == 11) {
            Show("Obj_an/Obj_gui");
            Reveal(0);
        }
        if (CollectedCount() > 11) After(4s, &SceneOne1076::OnSceneComplete);
    }

    Routine PutOutTheLamp() {
        co_await 2s;
        Show("Obj_win/Obj_mask");
        Fade("Obj_win/Obj_mask", 1, 0.5s);
        for (int clue = 11; clue >= 6; --clue) Hide(Clue(clue));
        co_await 2s;
        Swap("Obj_win/Obj_mask", "Obj_an");
        Reveal(3, 4, 5);
    }
};

REGISTER_COMPONENT(SceneOne1076);

}  // namespace
}  // namespace Kestrune
