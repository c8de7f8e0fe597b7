// Vacancies. The Sea View has one guest, out of season, and one who never checked out.
#include "engine/scene/runtime.h"
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The porch: the door opens to the third knock.
class SceneOne1050 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        SetTap("BtnMen", &SceneOne1050::ClickBtnMen);
    }

    void ClickBtnMen() {
        const Vec2 pointer = Engine::Runtime::Current().FrameInput().back().position;
        Prop("Obj_qiao")->SetWorldPosition(pointer + Vec2{0, 32});
        Show("Obj_qiao");
        PlaySound("door");
        After(0.1s, [this] { Hide("Obj_qiao"); });
        if (++count <= 2) return;
        Show("Obj_kai");
        Prop<AButton>("BtnMen")->Disable();
        Reveal(0);
    }

    int count = 0;
};

/// The lounge: one tap turns the television off, and the next turns on something else.
class SceneTwo1050 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 1s;
        LoadScare("Obj_window");
        SetTap("BtnDianshi", &SceneTwo1050::ClickBtnDianshi);
        PlayFrames("Obj_xuehua", 1s, 0.1s);
        StartMusic("bgm", 2s);
    }

    void ClickBtnDianshi() {
        if (++count == 1) {
            CancelDelayed();
            Show("Obj_heiping");
        } else if (count == 2) {
            Show("Obj_window", "Obj_guipian", "Obj_window/Obj_role");
            After(1s, [this] { Fade("Obj_window/Obj_role", 0, 0.5s); });
            Reveal(4);
        }
    }

    int count = 0;
};

/// The box room: the key from the suitcase opens the drawer, and the last clue brings a knocking.
class SceneThird1050 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 3s;
        OnDrop("Obj_xingli/yaoshi", {.x = {-194, -132}, .y = {-6.2, 25}},
               [this] { Swap("Obj_xingli/yaoshi", "Obj_choutikai"); });
        SetTap(Prop("Obj_window")->Child(1), [this] { Collect(5); });
    }

    void CheckCondition() override {
        if (CollectedCount() == 6) StartRoutine(Knock());
    }

    Routine Knock() {
        const Ref<Node> knocks = Prop("Obj_window/Obj_qiaomen");
        co_await 2s;
        Show(knocks->Child(0));
        PlaySound("door");
        co_await 0.1s;
        Swap(knocks->Child(0), knocks->Child(1));
        PlaySound("door");
        co_await 0.1s;
        Swap(knocks->Child(1), knocks->Child(2));
        co_await 0.1s;
        Hide(knocks->Child(2));
        PlaySound("door");
    }
};

/// The lounge again: six clues put the lights out, and the seventh is standing in the dark.
class SceneFour1050 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 2s;
        failAni = LoadScare("Obj_window");
        OnTap(Clue(6), [this] { After(1s, &SceneFour1050::ShowRole); });
    }

    void CheckCondition() override {
        if (CollectedCount() != 6) return;
        Show("Obj_window");
        After(1s, [this] { StartRoutine(Flicker()); });
    }

    Routine Flicker() {
        for (const bool isDark : {true, false, true, false, true}) {
            SetDark(isDark);
            co_await 0.1s;
        }
        Reveal(6);
    }

    void SetDark(bool isDark) {
        Prop("Obj_an")->SetActive(isDark);
        Prop("darkmask")->SetActive(isDark);
        Prop("Obj_liang")->SetActive(!isDark);
    }

    void ShowRole() {
        Show("Obj_window/role");
        SetDark(false);
        PlaySound("jianjiao");
        After(0.5s, [this] { failAni->ShowFailAin(1.3s); });
    }

    Ref<FailAni> failAni;
};

REGISTER_COMPONENT(SceneOne1050);
REGISTER_COMPONENT(SceneTwo1050);
REGISTER_COMPONENT(SceneThird1050);
REGISTER_COMPONENT(SceneFour1050);

}  // namespace
}  // namespace Kestrune
