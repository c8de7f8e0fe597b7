// Borrowed Time. A mother stole the dragon's sand clock for her dying baby, who carries it back sixty years
// later.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

constexpr const char* kDragon = "DragonGroup/DragonSkeletonGraphic";

/// A scene on the mountain. A revive takes the failure picture away, but does not give back the answer.
class MountainScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        reviveForm = ReviveForm::NoTest;
    }

    void OnFail() {
        Show("Fail");
        After(1s, &MountainScene::ShowFailAin);
    }

private:
    void OnFinishDes() override {
        PlayAudio();
        After(0.5s, &MountainScene::PlayAudio);
    }

    void PlayAudio() { StartMusic("bgm4"); }
    void ShowFailAin() { FailWithScare(1s); }
    void Restore() override { Hide("Fail"); }
};

/// The cliff path: a storm is coming, so take the ice cave rather than the iron ladder.
class SceneOne3133 final : public MountainScene {
    void Init() override {
        MountainScene::Init();
        WireScare("Fail", FailAni::FailAniType::shandian);
        WireChooser([this] { Win(); }, &SceneOne3133::OnFail);
    }

    void CheckCondition() override {
        if (CollectedCount() > 5) Ask();
    }
};

/// The glacier cave: both answers fail. Three blows on the piton bring the roof down between you and the
/// dragon.
class SceneTwo3133 final : public MountainScene {
    void Init() override {
        MountainScene::Init();
        WireScare();
        OnTap(Clue("Dragon"), &SceneTwo3133::PlayDragonAnimation);
        OnTap("RockPiton", &SceneTwo3133::PlayRockfallAnimation);
        WireChooser(&SceneTwo3133::OnFail, &SceneTwo3133::OnFail);
    }

    void CheckCondition() override {
        if (CollectedCount() > 9) Ask();
    }

    void PlayDragonAnimation() { Prop<Rig>(kDragon)->timeScale = 1; }

    void PlayRockfallAnimation() {
        if (CollectedCount() < 10) return;
        Show(Prop("RockPiton")->Child(_clickCount));
        if (++_clickCount >= 3) StartRockfall();
    }

    void StartRockfall() {
        // The question must go, even if it is still on its way: either answer would fail a scene being won.
        chooser->StopShow();
        Hide(chooser, "RockPiton");
        Play("RockPitonSkeletonGraphic", "animation2");
        // Starting afresh every frame holds the dragon's first pose until the rocks reach it.
        Tween::Start(*this, 0.8s, [this]() -> Tween::Step {
            return [this](float) { Play(kDragon, "animation3")->Then(this, &SceneTwo3133::Bury); };
        });
    }

    void Bury() {
        Show("RubbleMass");
        Win(1s);
    }

    int _clickCount = 0;
};

/// The hollow: stand the sand clock in its shrine, watch it run, and the dragon sleeps.
class SceneThree3133 final : public MountainScene {
    void Init() override {
        MountainScene::Init();
        WireScare();
        OnDrop("SandClock", {.x = {-535, -437}, .y = {-270, -145}}, &SceneThree3133::OnEndDragSandClock);
    }

    void OnEndDragSandClock() {
        const Ref<Node> clock = Prop("SandClock");
        const Ref<DragItem> drag = clock->Get<DragItem>();
        drag->returnBackAuto = false;
        // A second drop would start the ending again.
        drag->Disable();
        Hide(clock->Child(0));
        clock->KillTweens();
        clock->TweenAnchored({-490, -210}, 1s);
        clock->TweenRotation(0, 1s);
        clock->Get<Rig>()->timeScale = 0.5;
        Content->TweenWorld({737, 529}, 0.5s);
        Content->TweenScale(2, 0.5s);
        Play(clock, "animation2")->Then(this, &SceneThree3133::LullDragon);
    }

    void LullDragon() {
        Prop<Rig>(kDragon)->timeScale = 0.8;
        Content->TweenScale(1, 0.5s);
        Play(kDragon, "animation5")->Then(this, [this] { Win(1s); });
    }
};

REGISTER_COMPONENT(SceneOne3133);
REGISTER_COMPONENT(SceneTwo3133);
REGISTER_COMPONENT(SceneThree3133);

}  // namespace
}  // namespace Kestrune
