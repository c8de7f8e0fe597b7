// The Persimmon Inn. Mei follows her sister's letter to an inn whose tree has never had a bad year.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The yard: a plain search.
class SceneOne1029 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 2.5s;
        StartMusic("Audio/Level1029/1029 (15)", 1s);
    }
};

/// Room four: ten clues shake the bed, what is under it is the eleventh, and its footprint is the last.
class SceneTwo1029 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        switchDelay = 1s;
        SetTap(Clue("Obj_shouji"), [this] {
            Collect("Obj_shouji");
            Show("Obj_tip1");
        });
        SetTap("Obj_tip1", [this] { Hide("Obj_tip1"); });
        SetTap("Btnchuang", &SceneTwo1029::ClickBtnChuang);
        SetTap("BtnMatong", &SceneTwo1029::ClickBtnMaTong);
        SetTap("chuang", &SceneTwo1029::ClickChuang);
        OnSwipe("Obj_dianzi", Swipe::Left, 10, &SceneTwo1029::SlideMat);
        OnTap(Clue(10), [this] {
            PlaySound("Level1029/1029 (1)");
            After(0.5s, [] { PlaySound("Level1029/1029 (26)"); });
            Swap("Obj_tip", "Items/Obj_jiaoyin");
        });
        SetTap("Items/Obj_jiaoyin", [this] {
            Collect(Prop("Items/Obj_jiaoyin"));
            Show("Items/Obj_jiaoyin1");
        });
        itemsCount = 12;
    }

    void ClickBtnChuang() {
        Hide("Btnchuang");
        PlaySound("Level1029/1029 (29)");
        Clue("Obj_shu")->Get<AButton>()->Enable();
    }

    void ClickBtnMaTong() {
        Show("Obj_toufa");
        Clue("Obj_matong")->Get<AButton>()->Enable();
        SetHittable(Clue("Obj_matong"), true);
    }

    void SlideMat() {
        Prop<DragItem>("Obj_dianzi")->Disable();
        Prop("Obj_dianzi")->TweenLocalX(-235, 0.2s).Then(this, [this] {
            Clue("Obj_dao")->Get<AButton>()->Enable();
            Reveal("Obj_dao");
            SetHittable("chuang", true);
        });
    }

    void CheckCondition() override {
        if (CollectedCount() == 10) PlayChuangAni();
    }

    /// Four moves of 0.2 s, each of the first three followed by a wait of 0.2 s.
    void PlayChuangAni() {
        const Ref<Node> bed = Prop("chuang");
        Sequence(*this)
            .AppendPaused({bed->TweenLocalX(-230, 0.2s), bed->TweenLocalX(-200, 0.2s),
                           bed->TweenLocalX(-230, 0.2s), bed->TweenLocalX(-200, 0.2s)},
                          0.2s)
            .AppendCallback({this, [bed] { bed->Get<AButton>()->Enable(); }});
    }

    void ClickChuang() {
        Show("Obj_tip");
        Prop<AButton>("chuang")->Disable();
        Reveal(10);
    }
};

/// The cellar: the cloth wipes the soot off the tablet, which is the fifth clue.
class SceneThird1029 final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        SetTap("Items/Obj_paizi1", [this] { Collect(Prop("Items/Obj_paizi1")); });
        OnDrop("Obj_bu", {.x = {-430, -240}, .y = {-158, 150}}, [this] {
            Hide("Obj_bu");
            StartRoutine(PlayAni());
        });
        itemsCount = 5;
    }

    Routine PlayAni() {
        Show("Obj_bu1");
        PlayClip("Obj_bu1");
        co_await 0.8s;
        Hide("Obj_bu1", "Items/Obj_paizi");
        Show("Items/Obj_paizi1", "Items/Obj_paizi2");
    }

    void CheckCondition() override {
        if (CollectedCount() >= 5) After(3.5s, [] { PlaySound("Level1029/1029 (9)"); });
    }
};

REGISTER_COMPONENT(SceneOne1029);
REGISTER_COMPONENT(SceneTwo1029);
REGISTER_COMPONENT(SceneThird1029);

}  // namespace
}  // namespace Kestrune
