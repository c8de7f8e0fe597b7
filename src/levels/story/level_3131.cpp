// The Sleeper. A widow boards the night train in her husband's coat, with his ticket in the pocket.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The corridor: read the passenger list, and keep the ticket out of the attendant's hands.
class SceneOne3131 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireChooser([this] { Win(); }, &SceneOne3131::OnFail);
        WireCloseUp("PictureWindow", 6);
        StartMusic("bgm9", 2s);
    }

    void CheckCondition() override {
        if (CollectedCount() == 8) Ask();
    }

    void OnFail() {
        Fail(3s);
        if (const auto clip = Prop("Fail")->TryGetInChildren<ClipPlayer>(Engine::Descendants::All)) {
            Show(clip);
            clip->Play();
        }
    }

    void Restore() override {
        Hide("Fail");
        chooser->OnReset();
    }
};

/// His compartment: three things to read, one of them under the pillow.
class SceneTwo3131 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        WireReading("btn_click1", "PictureWindow1", 0);
        WireReading("btn_click2", "PictureWindow3", 2);
        WireReading("btn_click3", "PictureWindow2", 1);
        OnRelease("zhentou", [this] { Hide("zhentou"); });
        Conceal("Image", "Image (1)", "Image (2)");
    }

    void WireReading(PropId button, PropId window, ClueId clue) {
        SetTap(button, [closeUp = WireCloseUp(window, clue)] { closeUp->OnShow(); });
    }
};

/// The guard's van: any answer to the blind guard fails. After five seconds of silence he leaves the brake.
class SceneThree3131 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Prop("hand")->rotation = 0;
        Place("hand", {-20.2F, 14.6F});
        OnAnySwipe("hand", 0, &SceneThree3131::MoveHand);
        WireChooser(&SceneThree3131::OnFail, &SceneThree3131::OnFail);
        lastChooser_ = WireChooser([this] { Win(); }, &SceneThree3131::OnFail, "ChooseWindow1");
        Conceal("Image (4)", "Image (5)", "Image (6)");
        Hide("Dia1", "Dia2", "man/Dia3");
    }

    void OnFinishDes() override {
        After(1s, &SceneThree3131::ShowDia1);
        After(2s, &SceneThree3131::ShowDia2);
    }

    void ShowDia1() { Show("Dia1"); }
    void ShowDia2() { Show("Dia2"); }
    void ShowDia3() { Show("man/Dia3"); }

    void MoveHand() {
        Prop("hand")->TweenRotation(-15, 0.3s);
        Prop("hand")->TweenAnchored({-17.2F, 3.2F}, 0.2s);
        Reveal("Image (4)");
    }

    void CheckCondition() override {
        if (CollectedCount() == 5) {
            Ask(0s);
            After(5s, &SceneThree3131::HideChooseWindow);
        }
        if (CollectedCount() == 7) lastChooser_->OnShow(1s);
    }

    void HideChooseWindow() {
        Hide(chooser);
        Prop("man")->TweenAnchored(Prop("manPos")->anchoredPosition, 1s);
        Reveal("Image (5)", "Image (6)");
        After(2s, &SceneThree3131::ShowDia3);
    }

    void OnFail() { Fail(2s); }

    void Restore() override {
        chooser->OnReset();
        Hide("Fail");
    }

    Ref<ChooseWindow> lastChooser_;
};

REGISTER_COMPONENT(SceneOne3131);
REGISTER_COMPONENT(SceneTwo3131);
REGISTER_COMPONENT(SceneThree3131);

}  // namespace
}  // namespace Kestrune
