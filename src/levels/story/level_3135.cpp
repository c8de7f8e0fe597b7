// Bed and Board. A woman looks for her brother at a butcher's that takes in lodgers and never buys a pig.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The yard: a plain search, and then a knock at the door.
class SceneOne3135 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        OnTap("ChooseWindow/GoBtn", [this] { Win(); });
        Hide("ChooseWindow");
    }

    void OnFinishDes() override { PlayAudio(); }
    void PlayAudio() { StartMusic("bgm2"); }

    void CheckCondition() override {
        if (isAllCollect()) After(1.5s, &SceneOne3135::DelayShow);
    }

    void DelayShow() { Show("ChooseWindow"); }
};

/// A search that ends in a decision, whose panel stays up through either answer.
class DecisionScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Hide(WireChooser(&DecisionScene::OnWin, &DecisionScene::OnFail));
    }

    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

private:
    virtual void OnWin() { Win(); }

    virtual void OnFail() {
        Say(0);
        Show("Fail");
        After(2s, &DecisionScene::ShowFailAin);
    }

    void ShowFailAin() { FailWithScare(0.7s); }
    void Restore() override { RestoreChoice(); }
};

/// The shop: sweep the curtain off the lodgers' things, then refuse Gault's broth.
class SceneTwo3135 final : public DecisionScene {
    void Init() override {
        DecisionScene::Init();
        Swap("Cloth2", "Cloth1");
        Conceal("Item4");
        OnRelease<DragItemPosX>("Cloth1DragX", [this] {
            Swap("Cloth1", "Cloth2");
            Reveal("Item4");
        });
    }

    void OnFail() override {
        Say(0);
        Fail(2s);
    }
};

/// The sty: uncover the water and the feed, meet the pig that looks over the wall, and let him go hungry.
class SceneThree3135 final : public DecisionScene {
    void Init() override {
        DecisionScene::Init();
        Conceal("Water", "Food", "Head");
        OnRelease("CoverDrag", [this] {
            Hide("CoverDrag");
            Reveal("Water");
        });
        OnTap("WoodBtn", [this] {
            Hide("WoodBtn");
            Reveal("Food");
        });
        WireScare();
    }

    void CheckCondition() override {
        if (CollectedCount() == 7) {
            Show("Head1");
            Reveal("Head");
        } else if (isAllCollect()) {
            PlayAni1();
            Ask(4s);
        }
    }

    void PlayAni1() {
        HideShowKuang();
        Zoom(2, {65, -311}, 0.5s).Then(this, [this] { After(1.5s, &SceneThree3135::PlayAni2); });
    }

    void PlayAni2() { Swap("Head1", "Head2"); }
};

/// The cistern: find the real butcher under the sheet, run the tap, then drain the tank.
class SceneFour3135 final : public DecisionScene {
    void Init() override {
        DecisionScene::Init();
        Conceal("Pig1", "Blood");
        OnRelease("ClothDrag", [this] {
            Hide("ClothDrag");
            Reveal("Pig1");
        });
        Hide("WaterSkeleton");
        OnTap("TapBtn", &SceneFour3135::RunTap);
        WireScare();
    }

    void RunTap() {
        Show("WaterSkeleton");
        Play("WaterSkeleton");
        Reveal("Blood");
        SetHittable("TapBtn", false);
    }

    void OnWin() override {
        Show("Win");
        PlayClip("Win");
        After(0.7s, &SceneFour3135::showWin);
        Win(4.5s);
    }

    void showWin() {
        Show("Win/tips");
        Say(1);
    }
};

REGISTER_COMPONENT(SceneOne3135);
REGISTER_COMPONENT(SceneTwo3135);
REGISTER_COMPONENT(SceneThree3135);
REGISTER_COMPONENT(SceneFour3135);

}  // namespace
}  // namespace Kestrune
