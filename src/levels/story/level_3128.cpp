// Lights Out. In a power cut the old warden walks the dormitory again, locking every door as she did once
// before.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A scene in which somebody has the last word before the decision, and turns on the player who gets it
/// wrong.
class SpeakerScene : public StoryScene {
protected:
    void WireSpeaker(const char* speaker, Seconds frightLength) {
        speaker_ = speaker;
        frightLength_ = frightLength;
        isAutoEnd = false;
        WireScare();
    }

    /// The right answer wins at once; the wrong one hands the last word to the speaker, who turns.
    void WireAnswers() {
        WireChooser(&SpeakerScene::OnSceneEnd, [this] {
            Say(1);
            Swap(speaker_, "Fail");
            After(frightLength_, [this] { FailWithScare(1s); });
        });
    }

    void LasDia() {
        Say(0);
        After(0.5s, &SpeakerScene::ShowChooseWindow);
    }

private:
    void Restore() override {
        Swap("Fail", speaker_);
        chooser->OnReset();
    }

    const char* speaker_ = "";
    Seconds frightLength_{};
};

/// The corridor: the warden wants the lighter.
class SceneOne3128 final : public SpeakerScene {
    void Init() override {
        SpeakerScene::Init();
        WireSpeaker("woman", 1.5s);
        WireAnswers();
        StartMusic("bgm", 2s);
    }

    void CheckCondition() override {
        if (CollectedCount() > 4) After(1s, &SceneOne3128::LasDia);
    }
};

/// The washroom: choose where to run.
class SceneTwo3128 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireChooser(&SceneTwo3128::OnSceneEnd, [this] { Fail(2s); });
    }

    void CheckCondition() override {
        if (CollectedCount() > 4) Ask();
    }

    void Restore() override {
        Hide("Fail");
        chooser->OnReset();
    }
};

/// Room 404: light the candle to see who else is there, and four more clues.
class SceneThree3128 final : public SpeakerScene {
    static constexpr const char* kCandle = "SkeletonGraphic (dianlazhu)";

    void Init() override {
        SpeakerScene::Init();
        WireSpeaker("nvgui", 2.8s);
        Loop(kCandle);
        Conceal("Image (7)", "Image (10)", "Image (11)", "Image (12)");
        OnDrop("huoji", {.x = {-70, 40}, .y = {110, 200}},
               [this] { Play(kCandle, "animation2")->Then(this, &SceneThree3128::LightUp); });
    }

    /// The answers are wired whenever the scene is made current, however it was reached.
    void OnEnterScene(const Payload& param) override {
        SpeakerScene::OnEnterScene(param);
        WireAnswers();
    }

    void LightUp() {
        Show("bg2", "nvgui");
        Loop(kCandle, "animation3");
        Reveal("Image (7)", "Image (10)", "Image (11)", "Image (12)");
    }

    void CheckCondition() override {
        if (CollectedCount() > 5) After(2.2s, &SceneThree3128::LasDia);
    }
};

REGISTER_COMPONENT(SceneOne3128);
REGISTER_COMPONENT(SceneTwo3128);
REGISTER_COMPONENT(SceneThree3128);

}  // namespace
}  // namespace Kestrune
