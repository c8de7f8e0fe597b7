// The Offering. A year after he failed to stop on the dyke road, a rider is asked for a lift.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// Every stage of the ride ends in a question, and has no music unless its template calls for some.
class RideScene : public StoryScene {
public:
    void PlayAudio() { StartMusic("bgm4"); }

protected:
    void Init() override { SetUp({.ending = Ending::ByItsOwnRoad}); }

    void Restore() override { chooser->OnReset(); }

    /// The road stands still and the rider looks up.
    void Brake() {
        Content->TweenAnchored({0, -70}, 0.7s);
        Prop<Rig>("SkeletonGraphic (lu)")->Current()->timeScale = 0;
    }
};

/// The dyke road, over the handlebars: a woman steps into the beam. This time, stop.
class SceneOne3143 final : public RideScene {
    void Init() override {
        RideScene::Init();
        Loop("SkeletonGraphic (lu)");
        WireScare();
        WireChooser([this] { Win(); },
                    [this] {
                        Say(0);
                        FailWithScare(2s);
                    });
        Conceal("4");
    }

    void CheckCondition() override {
        if (CollectedCount() == 3) {
            Brake();
            Show("nv");
            Play("nv")->Then(this, [this] { Show("nv/bubble"); });
            Reveal("4");
            Prop<ClipPlayer>("bg")->Stop();
        }
        if (CollectedCount() == 4) Ask();
    }
};

/// The sluice: she repeats whatever he says. The torch finds her wound; her face is best left covered.
class SceneTwo3143 final : public RideScene {
    void Init() override {
        RideScene::Init();
        Conceal("3");
        WireScare();
        OnDrop("Drag", {.x = {290, 600}, .y = {-300, -160}}, [this] {
            Show("wound");
            Reveal("3");
        });
        Hide("bubble");
        WireChooser(
            [this] {
                Say(1);
                Win(3s);
            },
            &SceneTwo3143::PartHerHair);
        HideBubble();
    }

    void CheckCondition() override {
        if (!GetItemState("8") || IsCollect) {
            After(0.1s, &SceneTwo3143::ShowBubble);
        } else {
            IsCollect = true;
        }
        if (CollectedCount() == 8) {
            Content->TweenAnchored({0, 0}, 0.7s);
            Show("bubble");
            Ask();
        }
    }

    void ShowBubble() {
        Show("bubble1");
        Prop<Text>("bubble1/bubbleTxt")->SetText(Txt_dialog->GetText());
        After(1s, &SceneTwo3143::HideBubble);
    }

    void HideBubble() { Hide("bubble1"); }

    void PartHerHair() {
        Show("Ske_Fail");
        Play("Ske_Fail")->Then(this, [this] { FailWithScare(2s); });
    }

    void Restore() override {
        Prop<Rig>("Ske_Fail")->SetToSetupPose();
        Hide("Ske_Fail");
        RideScene::Restore();
    }

    /// The one remark that she does not repeat has been made.
    bool IsCollect = false;
};

/// The bamboo: only her skirt rides pillion, until she leans over him to ask who it was. Tell her.
class SceneThree3143 final : public RideScene {
    void Init() override {
        RideScene::Init();
        Loop("SkeletonGraphic (lu)");
        WireScare();
        WireChooser([this] { Win(); },
                    [this] {
                        failAni->ShowFailAin(kScareDelay);
                        Say(0);
                        After(1.8s, &SceneThree3143::ShowFail);
                    });
        Prop<ClipPlayer>("qunzi")->Stop();
    }

    void CheckCondition() override {
        if (CollectedCount() == 2) Prop<ClipPlayer>("qunzi")->Play("3143_3_1");
        if (CollectedCount() == 3) {
            Brake();
            Swap("qunzi", "SkeletonGraphic (nvgui)");
            Play("SkeletonGraphic (nvgui)");
            Ask();
        }
    }

    void ShowFail() { OnSceneFail(); }
};

/// The altar: an apple and a stick of incense call her. No answer will do; pour her the soup of forgetting.
class SceneFour3143 final : public RideScene {
    static constexpr std::string_view kIncense = "SkeletonGraphic (xiang)";
    static constexpr std::string_view kGhost = "SkeletonGraphic (nvgui2)";
    static constexpr std::string_view kCup = "SkeletonGraphic (mpt)";

    void Init() override {
        RideScene::Init();
        reviveForm = ReviveForm::TestThenBase;
        Conceal("6", "9", "10");
        Hide(Prop(kGhost)->Child("Bubble"));
        SetTap("Btn_paper", [paper = WireCloseUp("PictureWindow", 5)] { paper->OnShow(); });
        WireChooser([this] { Pounce(1); }, [this] { Pounce(2); });
        Loop(kCup);
        OnDrop("soup", {.x = {-370, -300}, .y = {-330, -240}}, &SceneFour3143::PourSoup)->Disable();
        OnDrop("apple", {.x = {-340, -220}, .y = {-260, -190}}, &SceneFour3143::OfferApple);
        OnDrop("xiang1", {.x = {-310, -200}, .y = {-240, -170}}, &SceneFour3143::OfferIncense);
    }

    void CheckCondition() override {
        if (CollectedCount() != 10) return;
        Ask();
        IsComplete = true;
        Prop<DragItem>("soup")->Enable();
    }

    void OfferApple() {
        IsMoveApple = true;
        Swap("apple", kIncense);
        Loop(kIncense);
    }

    void OfferIncense() {
        if (!IsMoveApple) return;
        Hide("xiang1");
        Play(kIncense, "animation2")->Then(this, &SceneFour3143::Summon);
    }

    void Summon() {
        Show(kGhost);
        Loop(kIncense, "animation2");
        Reveal("9", "10");
        Play(kGhost)->Then(this, [this] {
            Show(Prop(kGhost)->Child("Bubble"));
            Say(0);
        });
    }

    void PourSoup() {
        if (!IsComplete) return;
        Hide("soup");
        Play(kCup, "animation2")->Then(this, [this] {
            Hide(kCup, chooser, kGhost);
            Show("beizi", "nvgui");
            Say(3);
            Win(1.7s);
        });
    }

    void Pounce(int line) {
        Show("Fail");
        Play("Fail/SkeletonGraphic (nvgui)")->Then(this, [this, line] {
            Say(line);
            After(2s, &SceneFour3143::OnSceneFail);
        });
    }

    void Restore() override {
        RideScene::Restore();
        Hide("Fail");
    }

    bool IsMoveApple = false;
    bool IsComplete = false;
};

REGISTER_COMPONENT(SceneOne3143).Method("PlayAudio", &SceneOne3143::PlayAudio);
REGISTER_COMPONENT(SceneTwo3143).Method("PlayAudio", &SceneTwo3143::PlayAudio);
REGISTER_COMPONENT(SceneThree3143).Method("PlayAudio", &SceneThree3143::PlayAudio);
REGISTER_COMPONENT(SceneFour3143).Method("PlayAudio", &SceneFour3143::PlayAudio);

}  // namespace
}  // namespace Kestrune
