// Free Returns. A parcel that nobody ordered holds a doll, and the doll holds the last customer.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The level plays without music, unless its template calls for some.
class UnscoredScene : public StoryScene {
public:
    void PlayAudio() { StartMusic("bgm4"); }

protected:
    void Init() override { SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw}); }
};

/// The parcel: read its label, cut it open, wake the doll with the right face of the remote, and plug her in.
class SceneOne3142 final : public UnscoredScene {
    void Init() override {
        UnscoredScene::Init();
        Conceal("1", "3", "4", "5", "6");
        Hide("doll3");
        SetTap("goods", [this, label = WireCloseUp("PictureWindow", 0)] {
            Prop<AButton>("goods")->Disable();
            label->OnShow();
        });
        OnDrop("jiandao", {.x = {-48, 242}, .y = {-420, -140}}, &SceneOne3142::CutTape);
        SetTap("telecontrol1/Btn_change1", [this] { Swap("telecontrol1", "telecontrol2"); });
        SetTap("telecontrol2/Btn_change2", [this] { Swap("telecontrol2", "telecontrol1"); });
        SetTap("telecontrol1/Btn_open1", &SceneOne3142::WakeDoll);
        SetTap("telecontrol2/Btn_open2", [this] {
            Say(0);
            After(2.5s, &SceneOne3142::PlayFail);
        });
        SetTap("doll4", &SceneOne3142::TurnDoll);
        OnDrop("doll3/chatou", {.x = {400, 450}, .y = {130, 180}}, &SceneOne3142::PlugIn)->Disable();
    }

    void CheckCondition() override {
        if (GetItemState("1")) IsSearch = true;
        if (CollectedCount() == 4) {
            Reveal("5");
            Swap("Btn_Unit", "telecontrol2");
            HideShowKuang();
        }
        if (CollectedCount() == 6) Prop<DragItem>("doll3/chatou")->Enable();
    }

    void CutTape() {
        if (!IsSearch) return;
        Prop<DragItem>("jiandao")->returnBackAuto = false;
        Prop("jiandao")->rotation = 0;
        Place("jiandao", {122, -364});
        Play("jiandao")->Then(this, [this] {
            Show("doll1", "Btn_Unit");
            Hide("goods", "jiandao");
            Reveal("3", "4");
        });
    }

    void WakeDoll() {
        Hide("telecontrol1", "doll1");
        Show("doll4", "bubble/txt2", "bubble");
    }

    void TurnDoll() {
        Swap("doll4", "doll3");
        Reveal("6");
        Say(1);
    }

    void PlugIn() {
        Swap("doll3/chatou", "doll3/xian");
        Win(1.2s);
    }

    void PlayFail() { FailWithScare(1.2s); }

    /// The label has been read.
    bool IsSearch = false;
};

/// Three in the morning: the doll stands on the bed and asks for a name.
class SceneTwo3142 final : public UnscoredScene {
    void Init() override {
        UnscoredScene::Init();
        WireChooser([this] { Win(); },
                    [this] {
                        Say(1);
                        After(2.2s, &SceneTwo3142::ShowFail);
                    });
    }

    void OnFinishDes() override {
        Fade("bubble", 1, 1.3s).Then(this, [this] {
            Show("bubble/txt3");
            Ask();
        });
        Say(0);
    }

    void ShowFail() { FailWithScare(2s); }
    void Restore() override { chooser->OnReset(); }
};

/// The kitchenette: both ways of being rid of her are traps. The seller lets slip the third: turn her over
/// and unzip her.
class SceneThree3142 final : public StoryScene {
    void Init() override {
        SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw});
        Conceal("6", "8");
        Hide("doll2");
        SetTap("phone", &SceneThree3142::TapPhone)->Disable();
        SetTap("Mask/phonePanel/Btn_send", &SceneThree3142::Send);
        SetTap("Mask", [this] {
            Hide("Mask");
            if (index > 0) Ask();
        });
        WireChooser(&SceneThree3142::ShowFail, [this] {
            ShowFail();
            After(1.1s, &SceneThree3142::PlayAudio);
        });
        OnRelease("dollDrag", [this] {
            Hide("dollDrag", chooser);
            Swap("doll4", "doll2");
        })->Disable();
        SetTap("doll2/Btndoll2", [this] {
            Swap("doll2", "doll1");
            Win();
        });
    }

    void OnFinishDes() override { Say(0); }

    void CheckCondition() override {
        if (CollectedCount() == 6) Reveal("8");
        if (CollectedCount() == 7) {
            Prop<AButton>("phone")->Enable();
            Show("phone/liang");
        }
        if (CollectedCount() == 8) Prop<DragItem>("dollDrag")->Enable();
    }

    void TapPhone() {
        if (IsLiang) Show("Mask", "Mask/phonePanel");
        IsLiang = true;
    }

    void Send() {
        const Ref<Node> chat = Prop("Mask/phonePanel");
        if (index == 0) {
            Hide(chat->Child("msg1"));
            Show(chat->Child("text2"), chat->Child("msg2"), chat->Child("text3"));
        } else if (index == 1) {
            Swap(chat->Child("msg2"), chat->Child("text4"));
            After(1.2s, &SceneThree3142::CollectItem);
        }
        ++index;
    }

    void CollectItem() { Collect(5); }
    void ShowFail() { FailWithScare(2s); }
    void PlayAudio() { Say(1); }
    void Restore() override { chooser->OnReset(); }

    /// Messages sent.
    int index = 0;
    /// The first tap on the phone only wakes it.
    bool IsLiang = false;
};

REGISTER_COMPONENT(SceneOne3142).Method("PlayAudio", &SceneOne3142::PlayAudio);
REGISTER_COMPONENT(SceneTwo3142).Method("PlayAudio", &SceneTwo3142::PlayAudio);
REGISTER_COMPONENT(SceneThree3142);

}  // namespace
}  // namespace Kestrune
