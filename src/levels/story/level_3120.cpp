// Last Fare. A dead minicab driver still works the lay-by, and his passengers are still in the boot.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A scene that ends with the driver's offer. The claw has a carrier of its own, above the failure picture.
class OfferScene : public StoryScene {
protected:
    void WireOffer(Seconds failAfter) {
        isAutoEnd = false;
        WireScare("FailAni");
        WireChooser(&OfferScene::OnWin, [this, failAfter] { OnFail(failAfter); });
        Hide(chooser, "Fail");
    }

    void OnFinishDes() override { StartMusic("bgm4"); }
    void Restore() override { RestoreChoice(); }

private:
    void OnWin() { Win(); }
    void ShowText() { Show("Fail"); }

    void OnFail(Seconds after) {
        failAni->ShowFailAin(kScareDelay);
        After(1.2s, &OfferScene::ShowText);
        After(after, &OfferScene::OnSceneFail);
    }
};

/// The lay-by: have the girl open her bag, read what is in it, and turn down the lift.
class SceneOne3120 final : public OfferScene {
    void Init() override {
        StoryScene::Init();
        WireOffer(2.2s);
        switchDelay = 1.5s;
        Conceal("Paper");
        Show("BtnPicture", "Girl1");
        Hide("Girl2", "PictureWindow", "Car");
        OnTap("BtnPicture", &SceneOne3120::SearchBag);
        WireCloseUp("PictureWindow", "Paper");
    }

    void OnFinishDes() override {
        Show("Car");
        Prop<Rig>("Car")->ClearTrack(0);
        Prop<Rig>("Car")->SetToSetupPose();
        Play("Car");
        OfferScene::OnFinishDes();
    }

    void SearchBag() {
        if (isOpenBag) {
            Prop<PictureWindow>("PictureWindow")->OnShow();
            Hide("BtnPicture");
        } else {
            Swap("Girl1", "Girl2");
            isOpenBag = true;
        }
    }

    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    void Restore() override {
        Hide("FailAni");
        OfferScene::Restore();
    }

    bool isOpenBag = false;
};

/// The scrapyard: a knife slides in after the seventh clue, to cut the ringing phone out of its tarpaulin.
class SceneTwo3120 final : public OfferScene {
    void Init() override {
        StoryScene::Init();
        WireOffer(2s);
        Conceal("Phone", "Paper1", "Paper2");
        OnDrop("Knife", {.x = {-280, -180}, .y = {-240, -180}}, &SceneTwo3120::CutOpen)->Disable();
        Show("Cut");
        Hide("Phone2", "PaperWindow1", "PaperWindow2");
        Loop("PhoneSkeleton", "animation2");
        WireCloseUp("PaperWindow1", "Paper1", "Paper1");
        WireCloseUp("PaperWindow2", "Paper2", "Paper2");
    }

    void CheckCondition() override {
        if (CollectedCount() == 7) {
            Prop<DragItem>("Knife")->Enable();
            Prop("Knife")->TweenAnchored({-271, -298}, 1s);
            SetHittable("Knife", true);
        } else if (isAllCollect()) {
            Ask();
        }
    }

    void CutOpen() {
        Hide("Knife");
        Swap("Cut", "Phone2");
        Reveal("Phone");
        Loop("PhoneSkeleton");
    }
};

/// The boot: the phone wakes after five clues, and held to the gap it shows the driver who else is in there.
class SceneThree3120 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Hide("LightingAni/Ghost1", "LightingAni/Ghost2", "LightingAni/Ghost3", "LightingAni/GhostSkeleton");
        Loop("LightingAni/KnifeSkeleton");
        Conceal("Ghost1", "Ghost2", "Phone");
        Swap("Phone2", "Phone1");
        OnDrop("Phone2", {.x = {-230, -130}, .y = {-140, -40}}, &SceneThree3120::RaisePhone);
    }

    void OnFinishDes() override {
        StartMusic("bgm4");
        After(0.3s, &SceneThree3120::PlayAudio);
    }

    void PlayAudio() { Publish(EventId_PlayAudio, "Level3120/1035"); }

    void CheckCondition() override {
        if (CollectedCount() == 5) {
            Reveal("Phone");
            Swap("Phone1", "Phone2");
        } else if (isAllCollect()) {
            Win(2s);
        }
    }

    void RaisePhone() {
        Swap("LightingAni/KnifeSkeleton", "LightingAni/GhostSkeleton");
        Play("LightingAni/GhostSkeleton");
        SetHittable("Phone2", false);
        After(1.5s, &SceneThree3120::ShowGhost);
    }

    void ShowGhost() {
        Show("LightingAni/Ghost1", "LightingAni/Ghost2", "LightingAni/Ghost3");
        Reveal("Ghost1", "Ghost2");
    }
};

REGISTER_COMPONENT(SceneOne3120);
REGISTER_COMPONENT(SceneTwo3120);
REGISTER_COMPONENT(SceneThree3120);

}  // namespace
}  // namespace Kestrune
