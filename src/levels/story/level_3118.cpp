// The Ninth Bend. A dead girl rides with lone drivers over the pass, and she is not the one to be afraid of.
#include "framework/core/utils.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The view from behind the wheel, with the road running under the headlights.
class DrivingScene : public StoryScene {
protected:
    void OnFinishDes() override { PlayClip("BgAni"); }

    void StopRoad() const {
        const Ref<Rig> road = Prop<Rig>("BgAni/RoadSkeleton");
        road->ClearTrack(0);
        road->SetToSetupPose();
    }
};

/// The climb: search the dashboard. When the engine dies there is something to see in the mirror.
class SceneOne3118 final : public DrivingScene {
    void Init() override {
        DrivingScene::Init();
        SetHittable(Clue("Mirror"), false);
        isAutoEnd = false;
    }

    void OnFinishDes() override {
        DrivingScene::OnFinishDes();
        After(8s, &SceneOne3118::ShowMirror);
        StartMusic("bgm9");
    }

    void ShowMirror() {
        SetHittable(Clue("Mirror"), true);
        StopRoad();
    }

    void CheckCondition() override {
        if (!isAllCollect()) return;
        Say(0);
        Win(3s);
    }
};

/// The back seat: learn who the passenger is and let her stay, and she turns round.
class SceneTwo3118 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        // The answers do nothing until the search is over.
        Hide(WireChooser({}, {}));
        Swap("Head2", "Head1");
        isAutoEnd = false;
    }

    void CheckCondition() override {
        if (!isAllCollect()) return;
        Ask();
        WireChooser(&SceneTwo3118::OnWin1, &SceneTwo3118::OnFail1);
    }

    void OnWin1() {
        Hide(chooser);
        After(1s, &SceneTwo3118::PlayWathchAni1);
    }

    void PlayWathchAni1() {
        Content->TweenAnchored({583, -114}, 1s);
        Content->TweenScale(2, 0.7s).Then(this, [this] { After(1s, &SceneTwo3118::PlayWathchAni2); });
        SetAllItemsState(false);
    }

    void PlayWathchAni2() {
        Swap("Head1", "Head2");
        Say(0);
        Win(2s);
    }

    void OnFail1() {
        Hide(chooser, "Head1", "Head2");
        Fail(6s);
        PlayClip("Fail");
    }

    void Restore() override {
        RestoreChoice();
        Show("Head1");
    }
};

/// The high road: eight seconds past the crosses of those who drove it alone.
class SceneThree3118 final : public DrivingScene {
    void OnFinishDes() override {
        DrivingScene::OnFinishDes();
        After(6s, &SceneThree3118::PlayText);
        After(8s, &SceneThree3118::OnAniFinish);
    }

    void PlayText() { Say(0); }

    void OnAniFinish() {
        StopRoad();
        Win();
    }
};

/// The ninth bend: look under the breakdown man's rag, then stay in the car and do not claim to be alone.
class SceneFour3118 final : public StoryScene {
    static constexpr const char* kMan = "BgMove/Man";
    static constexpr const char* kDia1 = "BgMove/Man/Dia/Dia1";
    static constexpr const char* kDia2 = "BgMove/Man/Dia/Dia2";

    void Init() override {
        StoryScene::Init();
        WireChooser(&SceneFour3118::OnWin1, &SceneFour3118::OnFail1, "ChooseWindow1");
        secondChooser_ = WireChooser(&SceneFour3118::OnWin2, &SceneFour3118::OnFail2, "ChooseWindow2");
        Hide(chooser, secondChooser_, "Fail", "Head2", "BgMove/Man/Dia", kDia1, kDia2);
        Show(kMan);
        Conceal("Blood");
        OnTap("Cloth", [this] {
            Hide("Cloth");
            Reveal("Blood");
        });
        isAutoEnd = false;
    }

    void CheckCondition() override {
        if (!isAllCollect()) return;
        Ask();
        After(2.5s, &SceneFour3118::OnPlayDia1);
    }

    void OnPlayDia1() {
        Show("BgMove/Man/Dia");
        Swap(kDia2, kDia1);
        PlayVoiceClip(1);
    }

    void OnWin1() {
        Hide(chooser);
        secondChooser_->OnShow(kChooserDelay);
        After(2.5s, &SceneFour3118::OnPlayDia2);
    }

    void OnPlayDia2() {
        Swap(kDia1, kDia2);
        PlayVoiceClip(2);
    }

    void OnWin2() {
        HideShowKuang();
        Hide(secondChooser_);
        Prop("BgMove")->TweenAnchoredX(-730, 1.5s);
        Win(1.5s);
    }

    void OnFail1() { FailDecision(1); }
    void OnFail2() { FailDecision(2); }

    void FailDecision(int index) {
        failIndex = index;
        Fail(3.5s);
        PlayClip("Fail");
        Hide(kMan, chooser, secondChooser_, kDia1, kDia2);
        HideShowKuang();
        PlayVoiceClip(0);
    }

    void Restore() override {
        const bool isFirst = failIndex == 1;
        const Ref<ChooseWindow> failed = isFirst ? chooser : secondChooser_;
        Swap("Fail", failed);
        failed->OnReset();
        Prop(kDia1)->SetActive(isFirst);
        Prop(kDia2)->SetActive(!isFirst);
        Show(kMan, Obj_temp);
    }

    void PlayVoiceClip(std::size_t index) const {
        Utils::PlayAudioOnPrefab(Get<DialogueContainerItem>()->audioList.at(index));
    }

    Ref<ChooseWindow> secondChooser_;
    /// Which decision failed last, 1 or 2.
    int failIndex = 0;
};

REGISTER_COMPONENT(SceneOne3118);
REGISTER_COMPONENT(SceneTwo3118);
REGISTER_COMPONENT(SceneThree3118);
REGISTER_COMPONENT(SceneFour3118);

}  // namespace
}  // namespace Kestrune
