// The Other Bank. The ferryman's wife has waited three years to leave him, and cannot find her trunk.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The landing: a plain search, which ends with its last clue.
class SceneOne3132 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        StartMusic("bgm8", 2s);
    }
};

/// A scene that asks after its sixth clue. The wrong answer shows the failure, and arms the claw a second
/// later.
class FerryScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireScare();
        WireChooser(&FerryScene::OnWin, &FerryScene::OnFail);
    }

    void CheckCondition() override {
        if (CollectedCount() == 6) Ask();
    }

private:
    virtual void OnWin() = 0;
    /// Whoever leaves the scene to appear in its failure picture.
    virtual void SetAttackerShown(bool shown) = 0;

    void OnFail() {
        SetAttackerShown(false);
        Show("Fail");
        After(1s, &FerryScene::ShowFailAin);
    }

    void ShowFailAin() { FailWithScare(0.7s); }

    void Restore() override {
        SetAttackerShown(true);
        Hide("Fail");
        chooser->OnReset();
    }
};

/// The ferry house: the wife stands dripping in her coat. Offer to find her trunk.
class SceneTwo3132 final : public FerryScene {
    static constexpr const char* kWoman = "SkeletonGraphic (nv)";

    void Init() override {
        FerryScene::Init();
        Loop(kWoman);
    }

    void OnWin() override { Win(); }
    void SetAttackerShown(bool shown) override { Prop(kWoman)->SetActive(shown); }
};

/// The ferry: prise the trunk open, let her see what is in it, and stand out of her way.
class SceneThree3132 final : public FerryScene {
    static constexpr const char* kTrunk = "SkeletonGraphic (xiangzi)";

    void Init() override {
        FerryScene::Init();
        OnDrop("gunzi", {.x = {-350, -200}, .y = {-340, -200}}, &SceneThree3132::OpenTrunk);
        Conceal("Image (3)");
    }

    void OpenTrunk() {
        Hide("gunzi", "blood2", "blood1");
        Reveal("Image (3)");
        Play(kTrunk);
    }

    void CheckCondition() override {
        if (CollectedCount() == 5) Swap("nv/face2", "nv/face1");
        FerryScene::CheckCondition();
    }

    void OnWin() override {
        Hide(chooser);
        After(0.4s, &SceneThree3132::MoveNv);
    }

    void MoveNv() {
        Prop("nv")->TweenAnchored(Prop("nvPos")->anchoredPosition, 0.7s).Then(this, [this] {
            Play(kTrunk, "animation2");
            SetAttackerShown(false);
        });
        Hide("gunzi");
        Win(3s);
    }

    void SetAttackerShown(bool shown) override {
        Prop("nan")->SetActive(shown);
        Prop("gunzi (1)")->SetActive(shown);
    }
};

REGISTER_COMPONENT(SceneOne3132);
REGISTER_COMPONENT(SceneTwo3132);
REGISTER_COMPONENT(SceneThree3132);

}  // namespace
}  // namespace Kestrune
