// The Night Audit. An examiner goes through the books of Vane & Son, and finds where the last one went.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The banking hall: a plain search. Its panel is wired, but nothing opens it.
class SceneOne3124 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        switchDelay = 1.5s;
        WireChooser(&SceneOne3124::HideChooserAndWin, [this] {
            Fail(3s);
            PlayClip("Fail");
        });
    }

    void OnFinishDes() override { StartMusic("bgm8"); }
};

/// The vault: another plain search.
class SceneTwo3124 final : public StoryScene {
public:
    void OnWin() { Win(); }
    void OnFail() { After(3s, &SceneTwo3124::OnSceneFail); }

private:
    void Init() override {
        StoryScene::Init();
        switchDelay = 3s;
    }
};

/// Vane's study: the cloth hides the key to the safe, and the curtain a window. Then someone knocks, and goes
/// on knocking until the door is tapped.
class SceneThree3124 final : public StoryScene {
public:
    void OnFail() {
        Fail(3s);
        PlayClip("Fail");
    }

private:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireScare();
        Conceal("Image", "Image (1)");
        WireChooser(&SceneThree3124::OnWin, &SceneThree3124::OnFail1);
        OnTap("Obj_Sharke", [this] {
            Ask();
            HideSharke();
        });
        OnRelease("bu", [this] { Hide("bu"); });
        OnAnySwipe("chuanglian", 10, [this] {
            Reveal("Image (1)");
            Hide("chuanglian");
        });
        OnDrop("yaoshi", {.x = {-340, -250}, .y = {-90, -45}}, [this] {
            Hide("yaoshi");
            Swap("baoxian", "baoxian (1)");
            Reveal("Image");
        });
    }

    void CheckCondition() override {
        if (isAllCollect()) ShowSharke();
    }

    void ShowSharke() {
        Show("Obj_Sharke");
        Knock(0);
    }

    void Knock(int index) {
        if (index == Prop("Obj_Sharke")->ChildCount()) return After(0.3s, &SceneThree3124::ShowSharke);
        const Ref<Node> knock = Prop("Obj_Sharke")->Child(index);
        PlaySound("door");
        knock->TweenScale(0, 0.1s).Then(this, [this, knock, index] {
            knock->TweenScale(1, 0.2s).Then(this, [this, knock, index] {
                knock->SetScale(0);
                Knock(index + 1);
            });
        });
    }

    void HideSharke() {
        for (const Ref<Node>& knock : Prop("Obj_Sharke")->Children()) knock->KillTweens();
    }

    void OnWin() {
        Hide(chooser, "Obj_Sharke");
        HideSharke();
        chooser->StopShow();
        CancelDelayed();
        Win();
    }

    void OnSceneComplete() override { Publish(EventId_PauseGameTimeCount); }

    void OnFail1() {
        Show("Fail");
        Fade("Fail/Obj_Eye", 1, 0.7s).Then(this, [this] {
            Prop("Fail/Image (1)")->TweenScale(1, 0.3s).Then(this, [this] { FailWithScare(3s); });
        });
    }

    void Restore() override { RestoreChoice(); }
};

REGISTER_COMPONENT(SceneOne3124);
REGISTER_COMPONENT(SceneTwo3124)
    .Method("OnWin", &SceneTwo3124::OnWin)
    .Method("OnFail", &SceneTwo3124::OnFail);
REGISTER_COMPONENT(SceneThree3124).Method("OnFail", &SceneThree3124::OnFail);

}  // namespace
}  // namespace Kestrune
