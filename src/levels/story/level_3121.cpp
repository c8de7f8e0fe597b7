// Hide for Hide. A keeper skinned the white hart, and the hart has been wearing him ever since.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A search that ends in a decision, whose wrong answer brings the claw.
class LodgeScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireChooser(&LodgeScene::OnWin1, &LodgeScene::OnFail1);
        WireScare();
    }

    virtual void OnWin1() { HideChooserAndWin(); }
    virtual void OnFail1() { FailDirectlyWithScare(3s); }

private:
    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    void Restore() override { RestoreChoice(); }
};

/// The porch: look about once the opening line is over, and knock rather than take the deer path.
class SceneOne3121 final : public LodgeScene {
    void OnFinishDes() override {
        SetAllItemsState(false);
        After(3s, &SceneOne3121::FinishWords);
        Say(0);
        StartMusic("bgm6");
    }

    void FinishWords() { SetAllItemsState(true); }
    void OnFail1() override { FailDirectlyWithScare(2s); }
};

/// The trophy room: the keeper walks in. Listen to the doll, pull the rug off the trapdoor, and go down.
class SceneTwo3121 final : public LodgeScene {
    void Init() override {
        LodgeScene::Init();
        Swap("Carpet2", "Carpet1");
        OnRelease("CarpetDrag", &SceneTwo3121::PullCarpet);
        SetHittable("Door1", false);
        OnTap("Door1", &SceneTwo3121::OpenDoor);
        OnTap("Doll", [this, closeUp = WireCloseUp("DollPW", "Doll")] {
            closeUp->OnShow();
            Say(0);
        });
        Conceal("Doll", "Cellar", "Drag");
    }

    void OnFinishDes() override {
        Show("Man");
        PlayClip("Man");
        SetAllItemsState(false);
        After(4s, &SceneTwo3121::EnalbelItems);
        Say(2);
    }

    void EnalbelItems() { SetAllItemsState(true); }

    void PullCarpet() {
        Hide("CarpetDrag");
        Swap("Carpet1", "Carpet2");
        Reveal("Drag");
        SetHittable("Door1", true);
    }

    void OpenDoor() {
        Swap("Door1", "Door2");
        Reveal("Cellar");
    }

    void OnFail1() override {
        LodgeScene::OnFail1();
        Say(1);
    }
};

/// The cellar: the third click of the switch brings the daughter, and the crowbar finds her father.
class SceneThree3121 final : public LodgeScene {
    void Init() override {
        LodgeScene::Init();
        const Ref<DragItem> crowbar =
            OnDrop("CrowbarDrag", {.x = {63, 320}, .y = {-440, -184}}, &SceneThree3121::PriseBoards);
        crowbar->Disable();
        OnTap(Clue("Crowbar"), [crowbar] { crowbar->Enable(); });
        OnTap("Switch", &SceneThree3121::FlickSwitch);
        Show("Light", "Cover1");
        Hide("Dark", "Ghost", "Wood");
        Conceal("Ghost", "Corpse");
    }

    void FlickSwitch() {
        if (++switchCount == 3) {
            Swap("Switch", "Ghost");
            Reveal("Ghost");
            Play("Ghost");
            Prop<Rig>("Ghost")->Queue("animation2", Playback::Loop, 2s);
        }
        isLightOn = !isLightOn;
        Prop("Light")->SetActive(isLightOn);
        Prop("Dark")->SetActive(!isLightOn);
    }

    void PriseBoards() {
        Reveal("Corpse");
        Swap("Cover1", "Wood");
        Play("Wood");
        Hide("CrowbarDrag");
    }

    void OnWin1() override {
        Swap(chooser, "Win");
        Win(3s);
    }

    int switchCount = 0;
    bool isLightOn = true;
};

REGISTER_COMPONENT(SceneOne3121);
REGISTER_COMPONENT(SceneTwo3121);
REGISTER_COMPONENT(SceneThree3121);

}  // namespace
}  // namespace Kestrune
