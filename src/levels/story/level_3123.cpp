// The Understudy. A village opera troupe needs a new Lady Yan for the midnight show, as it does every year.
#include "framework/core/utils.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// Backstage: six clues teach the one rule of the house, and then a voice puts it to the test.
class SceneOne3123 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireChooser(&SceneOne3123::OnSceneEnd, &SceneOne3123::OnSceneFail);
    }

    void OnFinishDes() override { StartMusic("bgm8"); }

    void CheckCondition() override {
        if (CollectedCount() == 6) Ask();
    }

    void Restore() override {
        Show(chooser);
        chooser->OnReset();
    }
};

/// A meeting with Lian, which ends in an offer that it is fatal to get wrong.
class LianScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireChooser(&LianScene::HideChooserAndWin, [this] { FailDirectly(); });
    }

    void Restore() override { RestoreChoice(); }
};

/// On stage: pull the mask from the other actress, and refuse the silk that she holds out.
class SceneTwo3123 final : public LianScene {
    void Init() override {
        LianScene::Init();
        Conceal("Mouth");
        OnRelease("Mask", [this] {
            Hide("Mask");
            Reveal("Mouth");
        });
    }

    void OnFinishDes() override {
        Say(0);
        Utils::PlayAudioOnPrefab(Line(0).audioClip);
    }

    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }
};

/// The tree behind the theatre: Lian appears at the fifth clue, and the shed's door hides the master.
class SceneThree3123 final : public LianScene {
    void Init() override {
        LianScene::Init();
        switchDelay = 1.5s;
        Conceal("Ghost", "Death");
        OnRelease("DoorDrag", [this] {
            Hide("Door", "DoorDrag");
            Reveal("Death");
        });
    }

    void CheckCondition() override {
        if (isAllCollect()) {
            Prop<ClipPlayer>("treeAni")->Stop();
            Ask();
        } else if (CollectedCount() == 5) {
            Fade("Ghost", 1, 0.5s).Then(this, [this] { Reveal("Ghost"); });
        }
    }
};

REGISTER_COMPONENT(SceneOne3123);
REGISTER_COMPONENT(SceneTwo3123);
REGISTER_COMPONENT(SceneThree3123);

}  // namespace
}  // namespace Kestrune
