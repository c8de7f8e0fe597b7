// The Night Ward. A visitor comes to St Orla's to take her sister home, and learns whose bed is empty.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The ward: a plain search around bed nine, which ends with its last clue.
class SceneOne3116 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        switchDelay = 3s;
    }

    void OnFinishDes() override { StartMusic("bgm"); }
};

/// A room where one of the dead staff appears, props and all, and makes an offer once it has been searched.
class StaffScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Prop<CanvasGroup>(Obj_temp)->alpha = 0;
        After(5s, &StaffScene::ShowTemp);
        WireChooser(&StaffScene::OnWin, &StaffScene::OnFail);
    }

    /// The figure in the failure picture rushes at the player.
    void FailWith(PropId figure) {
        Hide(chooser);
        Prop(figure)->SetScale(0);
        Prop(figure)->TweenScale(1, 0.2s);
        Fail(3s);
        Say(1);
    }

private:
    void OnFinishDes() override { Say(0); }
    void ShowTemp() { Fade(Obj_temp, 1, 1s); }

    void CheckCondition() override {
        if (isAllCollect()) After(3s, &StaffScene::ShowChooseWindow);
    }

    void OnWin() {
        Hide(chooser);
        Fade(Obj_temp, 0, 1s);
        HideShowKuang();
        Win();
    }

    virtual void OnFail() = 0;
};

/// The office: read the report, slide the newspaper off the stun gun, then refuse to sign Dr Marl's book.
class SceneTwo3116 final : public StaffScene {
    void Init() override {
        StaffScene::Init();
        Conceal("Stun", "Psychiatric");
        WireCloseUp("ReportPicture", "Psychiatric", "PsychiatricBtn");
        OnAnySwipe("Stun", 10, [this] {
            Reveal("Stun");
            Place("Stun", {114, -13});
        });
    }

    void OnFail() override {
        Hide("MAN");
        FailWith("Fail/doctor");
    }

    void Restore() override {
        Show("MAN");
        RestoreChoice();
    }
};

/// The treatment room: find the three things that Sister Crake is hiding, then refuse her cup.
class SceneThree3116 final : public StaffScene {
    void Init() override {
        StaffScene::Init();
        Conceal("OLZ", "Syringe", "Spray");
        SetTap("HandDrag", &SceneThree3116::ShowHand);
        OnAnySwipe("StumDragY", 10, [this] { Uncover("Spray", "StumDragY", {97.5, 72}); });
        OnAnySwipe("OLZDragY", 10, [this] { Uncover("OLZ", "OLZDragY", {-33, 63}); });
    }

    void ShowHand() {
        Reveal("Syringe");
        Swap("Hand1", "Hand2");
        Hide("HandDrag");
    }

    void Uncover(ClueId clue, PropId cover, Vec2 aside) {
        Reveal(clue);
        Place(cover, aside);
        Prop<DragItem>(cover)->Disable();
    }

    void OnFail() override {
        Hide(Obj_temp);
        FailWith("Fail/nurse");
    }

    void Restore() override {
        Show(Obj_temp);
        RestoreChoice();
    }
};

/// The attic: study the photograph, draw the curtain, then take the window rather than answer the door.
class SceneFour3116 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Conceal("Window", "Photo");
        WireCloseUp("PhotoPicture", "Photo", "PhotoBtn");
        Swap("Curtain2", "Curtain1");
        OnRelease("CurtainDrag", &SceneFour3116::OpenCurtain);
        WireChooser(&SceneFour3116::OnWin, &SceneFour3116::OnFail);
    }

    void OpenCurtain() {
        Swap("Curtain1", "Curtain2");
        Hide("CurtainDrag");
        Reveal("Window");
    }

    void CheckCondition() override {
        if (isAllCollect()) After(2.5s, &SceneFour3116::ShowChooseWindow);
    }

    void OnWin() {
        Hide(chooser);
        Win();
    }

    void OnFail() {
        Fail(3s);
        Say(0);
    }

    void Restore() override { RestoreChoice(); }
};

/// The grounds at sunrise: a last search, among the graves.
class SceneFive3116 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
    }

    void OnFinishDes() override { Say(0); }

    void CheckCondition() override {
        if (isAllCollect()) Win(1s);
    }
};

REGISTER_COMPONENT(SceneOne3116);
REGISTER_COMPONENT(SceneTwo3116);
REGISTER_COMPONENT(SceneThree3116);
REGISTER_COMPONENT(SceneFour3116);
REGISTER_COMPONENT(SceneFive3116);

}  // namespace
}  // namespace Kestrune
