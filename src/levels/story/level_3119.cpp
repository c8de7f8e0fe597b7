// Vacant Possession. The house on Alder Lane is always for sale, and always to a woman on her own.
#include "engine/scene/runtime.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The front garden: a search, and then a button that leads up the path.
class SceneOne3119 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        OnTap("ChooseWindow/BtnWin", [this] { Win(); });
    }

    void OnFinishDes() override { StartMusic("bgm9"); }

    void CheckCondition() override {
        if (isAllCollect()) Show("ChooseWindow");
    }
};

/// A scene with one decision, whose right answer moves on and whose failure picture is torn by claws.
class ClawScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        Hide(WireChooser(&ClawScene::OnWin, &ClawScene::OnFail));
        isAutoEnd = false;
    }

    /// Shows the picture, then the claws, and fails `afterClaws` once they are done.
    void FailWithClaws(Seconds afterClaws) {
        Show("Fail");
        After(2.4s, [this, afterClaws] { PlayZhuhen(afterClaws); });
    }

private:
    void OnWin() {
        Hide(chooser);
        Win();
    }

    virtual void OnFail() = 0;

    void PlayZhuhen(Seconds afterClaws) {
        const Ref<Node> claws = Child("Fail/SkeletonGraphic (zhuhen)");
        Show(claws);
        Play(claws)->Then(this, [this, afterClaws] { Fail(afterClaws); });
    }

    void Restore() override { RestoreChoice(); }
};

/// The porch: wake the cat to read its collar, then follow it rather than accept the invitation.
class SceneTwo3119 final : public ClawScene {
    void Init() override {
        ClawScene::Init();
        Conceal("Cat");
        Swap("Cat2", "Cat1");
        OnTap("Cat1", &SceneTwo3119::WakeCat);
        Loop("CatSkeleton");
    }

    void WakeCat() {
        Hide("Cat1");
        Play("CatSkeleton", "animation2");
        Reveal("Cat");
    }

    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    void OnFail() override {
        Hide(chooser);
        FailWithClaws(1.5s);
        Say(0);
    }
};

/// The back yard: prise open the cellar, find the policy and look in at the family, then decline supper.
class SceneThree3119 final : public ClawScene {
    void Init() override {
        ClawScene::Init();
        OnTap("WindowBtn", &SceneThree3119::OpenWindow);
        OnTap("Window", [this] { Hide("Window"); });
        window_ = Prop<SceneWindow>("Window");
        window_->Init(*this);
        Swap("Window/Window2/ManHead2", "Window/Window2/ManHead1");
        Swap("Window/Window2/GirlHead2", "Window/Window2/GirlHead1");
        Conceal(Prop("Window/Dead"), "Basement", "Policy");
        OnDrop("CrowbarDrag", {.x = {-570, -385}, .y = {-400, -300}}, &SceneThree3119::PriseBoards);
        OnRelease("PolicyDrag", [this] {
            Reveal("Policy");
            Show("Policy");
        });
        Hide("Policy");
        for (const Ref<clueItem>& clue : window_->Items) {
            items.push_back(clue->GetNode().Get<AButton>());
            ++itemsCount;
        }
        RefreshCount();
    }

    void OpenWindow() {
        window_->Open();
        Prop("Window/Window2")->SetActive(isFinishOther);
        if (isFinishOther) Reveal("Dead");
    }

    void PriseBoards() {
        Hide("CrowbarDrag");
        Reveal("Basement");
        Play("WoodSkeleton", "animation2");
    }

    void CheckCondition() override {
        if (isAllCollect()) {
            Content->TweenAnchored({-342, -203}, 0.5s).Then(this, [this] {
                Content->TweenScale(2, 0.5s);
                After(1.5s, &SceneThree3119::PlayAni2);
            });
        } else if (CollectedCount() == 3) {
            isFinishOther = true;
        }
    }

    void PlayAni2() {
        Swap("Window/Window2/ManHead1", "Window/Window2/ManHead2");
        Swap("Window/Window2/GirlHead1", "Window/Window2/GirlHead2");
        After(1s, &SceneThree3119::PlayAni3);
    }

    void PlayAni3() { Ask(); }
    void OnFail() override { FailWithClaws(0.5s); }

    Ref<SceneWindow> window_;
    /// From the third clue on, the family is at table whenever the window is looked into.
    bool isFinishOther = false;
};

/// The basement: Ruth paces it until she is called by her name, and then she finishes her walk first.
class SceneFour3119 final : public StoryScene {
    static constexpr Seconds kPause = 1s;

    void Init() override {
        StoryScene::Init();
        Hide(WireChooser(&SceneFour3119::OnWin, &SceneFour3119::OnFail));
        isAutoEnd = false;
        Hide("Fail/FailSkeleton1", "Fail/FailSkeleton2");
    }

    void OnFinishDes() override {
        After(2s, &SceneFour3119::ShowChoose);
        isWalking = true;
    }

    void ShowChoose() { Ask(); }

    void OnUpdate() override {
        if (!isWalking || !isAniFinish) return;
        time -= Engine::DeltaTime();
        if (time > 0s) return;
        isAniFinish = false;
        PlayAfresh("WalkSkeleton")->Then(this, &SceneFour3119::OnWalkFinished);
    }

    void OnWalkFinished() {
        time = kPause;
        isAniFinish = true;
        if (!isWin) return;
        isWalking = false;
        Say(0);
        Win(2s);
    }

    void OnWin() {
        Hide(chooser);
        isWin = true;
    }

    void OnFail() {
        Fail(4.5s);
        Hide(chooser, "WalkSkeleton");
        Show("Fail/FailSkeleton1");
        Play("Fail/FailSkeleton1");
        After(1s, &SceneFour3119::PlayAni2);
    }

    void PlayAni2() {
        Show("Fail/FailSkeleton2");
        PlayAfresh("Fail/FailSkeleton2");
    }

    Ref<RigPlay> PlayAfresh(PropId rig) const {
        Prop<Rig>(rig)->ClearTrack(0);
        Prop<Rig>(rig)->SetToSetupPose();
        return Play(rig);
    }

    void Restore() override {
        RestoreChoice();
        Swap("Fail/FailSkeleton2", "WalkSkeleton");
        isWalking = true;
    }

    /// Until the next walk.
    Seconds time{};
    bool isWalking = false;
    bool isAniFinish = true;
    bool isWin = false;
};

REGISTER_COMPONENT(SceneOne3119);
REGISTER_COMPONENT(SceneTwo3119);
REGISTER_COMPONENT(SceneThree3119);
REGISTER_COMPONENT(SceneFour3119);

}  // namespace
}  // namespace Kestrune
