// Cold Case. What the asylum's doctor grew was seized as evidence, and has gone on growing in the archive.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The police archive: cut the tape on the box, swipe the doctor's photograph off his notes, and read the
/// file. The last clue draws the eye to the vent.
class SceneOne1066 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 2.5s;
        itemsCount = 12;
        SetTap("Obj_win/BtnMask", [this] { Collect(11); });
        Conceal(11);
        SetTap("BtnDangan", [this] { Reveal(11); });
        WireCloseUp("Obj_win/Obj_dangan", 11);
        SetTap("Obj_win/Obj_shiyan", [this] { Collect(1); });
        SetTap(Clue(1), [] {});
        OnDrop("Obj_jiandao", {.x = {6, 50}, .y = {-120, -40}}, [this] {
            Swap("Obj_jiandao", "SkeletonChujiao");
            Play("SkeletonChujiao");
            Reveal(6);
        });
        OnSwipe("Obj_win/Obj_zhuzhiyisheng", Swipe::Left, 10, [this] { Hide("Obj_win/Obj_zhuzhiyisheng"); });
        ShowKuang();
        StartMusic("bgm6", 2s);
    }

    void CheckCondition() override {
        if (CollectedCount() != 12) return;
        HideShowKuang();
        Zoom(2, {16, -521}, 0.5s).Then(this, [this] { Show("Obj_yanjing"); });
        StartRoutine(Frighten());
    }

    Routine Frighten() {
        co_await 1.5s;
        for (const bool isDark : {true, false, true, false}) {
            Prop("Obj_an")->SetActive(isDark);
            co_await 0.1s;
        }
        Show("Obj_an", "Obj_win/Obj_an1", "Obj_win/Obj_an1/SkeletonZhua");
        Play("Obj_win/Obj_an1/SkeletonZhua");
    }
};

REGISTER_COMPONENT(SceneOne1066);

}  // namespace
}  // namespace Kestrune
