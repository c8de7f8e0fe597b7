// Last Call. Ines Varga slept through the flight that went into the sea, and its crew are still one short.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A pull: the prop stays where it is, and any drag on it counts.
class DragItemY3138 final : public DragItem {
    void Step(const PointerEvent& /*event*/) override {}
};

/// The lounge: pull the boarding pass out of the kiosk and wake the departure board; then the aircraft
/// leaves.
class SceneOne3138 final : public StoryScene {
    void Init() override {
        SetUp({.ending = Ending::ByItsOwnRoad});
        WireCloseUp("PictureWindow", 3);
        Conceal("Image (1)", "Image (3)");
        OnRelease<DragItemY3138>("PaperDrag", &SceneOne3138::PullPaper);
        SetTap("PingmuBtn", &SceneOne3138::WakeBoard)->Disable();
    }

    void OnFinishDes() override { StartMusic("bgm8"); }

    void PullPaper() {
        Prop("PaperParent")->TweenAnchored({-62, -385}, 0.5s).Then(this, [this] { Reveal("Image (3)"); });
    }

    void WakeBoard() {
        Reveal("Image (1)");
        Show("Pingmu");
    }

    void CheckCondition() override {
        if (CollectedCount() > 3) Prop<AButton>("PingmuBtn")->Enable();
        if (CollectedCount() > 4) After(1.5s, &SceneOne3138::PlayPlaneAnim);
    }

    void PlayPlaneAnim() {
        Show("bg");
        const Ref<Rig> plane = Prop("bg")->Child(0)->Get<Rig>();
        plane->timeScale = 1;
        Play(plane)->Then(this, [this] { Win(); });
    }
};

/// A scene with props that a pull changes from their first picture to their second.
class PullScene : public StoryScene {
protected:
    void Init() override {
        SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw, .revive = ReviveForm::TestThenBase});
    }

    void WirePull(PropId handle, PropId prop, ClueId clue) {
        OnRelease<DragItemY3138>(handle, [this, pulled = Prop(prop), found = Clue(clue)] {
            Swap(pulled->Child(0), pulled->Child(1));
            Reveal(found);
        });
    }
};

/// The cabin: uncover the neighbour and tip the bottle, then refuse to be strapped in.
class SceneTwo3138 final : public PullScene {
public:
    void ClickNvgui() { Reveal("Image (4)"); }

private:
    void Init() override {
        PullScene::Init();
        WirePull("ClothDrag", "Cloth", "Image (2)");
        WirePull("PingziDrag", "Pingzi", "Image (3)");
        Conceal("Image (3)", "Image (2)");
        WireChooser([this] { Win(); }, &SceneTwo3138::SitDown);
    }

    void OnFinishDes() override {
        Say(0);
        StartMusic("bgm8");
    }

    void CheckCondition() override {
        if (CollectedCount() > 5) Ask();
    }

    void SitDown() {
        chooser->OnClose();
        Show("bg");
        Say(1);
        After(1.2s, &SceneTwo3138::ShowAin);
    }

    void ShowAin() { FailWithScare(1s); }

    void Restore() override {
        Hide("bg");
        chooser->OnReset();
        Ask();
    }
};

/// The hotel: the captain comes for his last passenger. Both answers are fatal; the way out is to wake up.
class SceneThree3138 final : public PullScene {
public:
    void ShowPicture() { Prop<PictureWindow>("PictureWindow")->OnShow(); }

private:
    void Init() override {
        PullScene::Init();
        mask_ = Prop<Image>("Obj_ani2/Obj_mask");
        man_ = Prop("Obj_temp1/Nanren");
        WirePull("KuziDrag", "Kuzi", "Image (4)");
        OnRelease<DragItemY3138>("GuiziDrag", &SceneThree3138::OpenCabinet);
        SetTap("NaoZhong", &SceneThree3138::WakeUp)->Disable();
        Conceal("Image (3)", "Image (4)", "Image (5)");
        WireCloseUp("PictureWindow", 3);
        WireCloseUp("PictureWindow1", 5, "PingMu");
        WireChooser(&SceneThree3138::GoWithHim, &SceneThree3138::ShutEyes);
    }

    void OnFinishDes() override { StartMusic("bgm8"); }

    void OpenCabinet() {
        Show("Guizi");
        SetTap("Guizi", [this] {
            ShowPicture();
            Prop<AButton>("Guizi")->Disable();
        });
    }

    void CheckCondition() override {
        if (CollectedCount() < 8) return;
        Prop<AButton>("NaoZhong")->Enable();
        Fade("Men", 0, 1.5s).Then(this, [this] { Fade(man_, 1, 1s).Then(this, &SceneThree3138::Summon); });
    }

    /// The clock can be reached all the while, and a sleeper who has woken is asked nothing.
    void Summon() {
        if (isWaking_) return;
        Say(0);
        Fade(man_, 1, ClipTime(0)).Then(this, [this] {
            if (!isWaking_) Ask();
        });
    }

    void GoWithHim() {
        chooser->OnClose();
        Swap(man_, "failbg");
        Say(1);
        After(ClipTime(1), &SceneThree3138::ShowFailAin);
    }

    void ShowFailAin() {
        Hide(Prop("Fail")->Child(2));
        FailWithScare(1s);
    }

    void ShutEyes() {
        chooser->OnClose();
        FadeToBlack().Then(this, [this] {
            Say(2);
            Show(Prop("Fail")->Child(2));
            Fail(ClipTime(2));
        });
    }

    void WakeUp() {
        isWaking_ = true;
        chooser->StopShow();
        if (chooser->GetNode().IsActiveSelf()) chooser->OnClose();
        FadeToBlack().Then(this, [this] {
            Swap(man_, "winbg");
            Fade(mask_, 0, 1s).Then(this, [this] { Win(2s); });
        });
    }

    Tween FadeToBlack() const {
        mask_->color = kClear;
        return Fade(mask_, 1, 1s);
    }

    void Restore() override {
        mask_->color = kClear;
        Hide("Fail", "failbg");
        Show(man_);
        Ask();
    }

    static constexpr Color kClear{0, 0, 0, 0};

    Ref<Image> mask_;
    Ref<Node> man_;
    bool isWaking_ = false;
};

REGISTER_COMPONENT(DragItemY3138);
REGISTER_COMPONENT(SceneOne3138);
REGISTER_COMPONENT(SceneTwo3138).Method("ClickNvgui", &SceneTwo3138::ClickNvgui);
REGISTER_COMPONENT(SceneThree3138).Method("ShowPicture", &SceneThree3138::ShowPicture);

}  // namespace
}  // namespace Kestrune
