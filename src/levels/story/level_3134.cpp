// The Bait. A sister and brother sail after their lost father, and find what fishes for fishermen.
#include "framework/core/audio_manager.h"
#include "framework/ui/long_press_button.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The cabin: read Father's log and his chart, open the compass, and follow it.
class SceneOne3134 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Conceal("Paper", "Map", "Compass");
        Hide("CompassSkeleton", "ChooseWindow");
        OnTap("CompassBtn", &SceneOne3134::OpenCompass);
        OnTap("BtnPicture1", [log = WireCloseUp("PictureWindow1", "Paper")] { log->OnShow(); });
        OnTap("BtnPicture2", [chart = WireCloseUp("PictureWindow2", "Map")] { chart->OnShow(); });
        OnTap("ChooseWindow/GoBtn", [this] { Win(); });
    }

    // This track lies outside the folder that `StartMusic` looks in.
    void OnFinishDes() override { AudioManager::instance().PlayBgAudio("bgm"); }

    void OpenCompass() {
        Swap("CompassBtn", "CompassSkeleton");
        Loop("CompassSkeleton");
        Reveal("Compass");
    }

    void CheckCondition() override {
        if (isAllCollect()) After(1.5s, &SceneOne3134::DelayShow);
    }

    void DelayShow() { Show("ChooseWindow"); }
};

/// The island shrine: a plain search among singing shells, which ends with its last clue.
class SceneTwo3134 final : public StoryScene {
    void OnFinishDes() override {
        Show("SongSkeleton");
        Play("SongSkeleton")->Then(this, [this] { Loop("SongSkeleton", "animation2"); });
    }
};

/// The deck: the fish starts the song. Either answer is spoken aloud, and loses; holding on to Bo wins.
class SceneThree3134 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Hide("SongSkeleton", "ManBtn");
        Conceal("Song");
        OnTap("FishBtn", &SceneThree3134::StartSong);
        Swap("Man2", "Man1");
        const auto manBtn = Prop<LongPressButton>("ManBtn");
        manBtn->SetpPressTime(2s);
        manBtn->SetClickCallback(this, &SceneThree3134::HoldOn);
        WireChooser(&SceneThree3134::OnFail2, &SceneThree3134::OnFail1);
        WireScare();
    }

    void StartSong() {
        Swap("FishBtn", "SongSkeleton");
        Loop("SongSkeleton", "animation2");
        Reveal("Song");
    }

    void CheckCondition() override {
        if (!isAllCollect()) return;
        Ask();
        Show("ManBtn");
    }

    void HoldOn() {
        Hide("ManBtn");
        Swap("Man1", "Man2");
        Win(1s);
    }

    void OnFail1() { DelayFail(); }
    void OnFail2() { DelayFail(); }
    void DelayFail() { FailWithScare(1s); }
    void Restore() override { chooser->OnReset(); }
};

REGISTER_COMPONENT(SceneOne3134);
REGISTER_COMPONENT(SceneTwo3134);
REGISTER_COMPONENT(SceneThree3134);

}  // namespace
}  // namespace Kestrune
