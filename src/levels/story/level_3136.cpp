// Thirty Owing. A man brings thirty silver coins to a bathhouse, to settle half of his father's note.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// Every scene of this level starts the music afresh.
class BathhouseScene : public StoryScene {
protected:
    void PlayAudio() { StartMusic("bgm5"); }
};

/// The front desk: a search, with the booking to be read up close. It ends with its last clue.
class SceneOne3136 final : public BathhouseScene {
    void Init() override {
        BathhouseScene::Init();
        Conceal("Image (3)");
        SetTap("Btn_click", [booking = WireCloseUp("PictureWindow", 3)] { booking->OnShow(); });
        PlayAudio();
    }
};

/// The bath: clear the curtain and the mirror, read the note, disturb the bather, then ask what is owed.
class SceneTwo3136 final : public BathhouseScene {
public:
    void ClickNvgui() { Reveal("Image (4)"); }

private:
    void Init() override {
        BathhouseScene::Init();
        isAutoEnd = false;
        WireScare();
        Conceal("Image", "Image (1)", "Image (2)", "Image (4)");
        OnRelease<DragItemX>("chuanglian", [this] {
            Reveal("Image");
            Hide("chuanglian");
        });
        OnRelease("maojin", [this] { Hide("maojin"); });
        SetTap("ziti", [this] {
            Fade("ziti", 1, 1s);
            Reveal("Image (1)");
        });
        SetTap("qiantiao", [this, note = WireCloseUp("PictureWindow", 2)] {
            Reveal("Image (2)");
            note->OnShow();
        });
        WireChooser([this] { Win(); }, &SceneTwo3136::OnFail);
        PlayAudio();
    }

    void CheckCondition() override {
        if (CollectedCount() > 6) Ask();
    }

    void OnFail() {
        Show(failAni->uiParent);
        After(1.2s, &SceneTwo3136::ShowAin);
    }

    void ShowAin() { FailWithScare(); }
    void Restore() override { chooser->OnReset(); }
};

/// Her room: pick the cabinet with the hairpin and weigh the silver. The fright at the end is the way to win.
class SceneThree3136 final : public BathhouseScene {
public:
    void ShowPicture() { Prop<PictureWindow>("PictureWindow")->OnShow(); }

private:
    void Init() override {
        BathhouseScene::Init();
        isAutoEnd = false;
        Conceal("Image (9)", "Image (6)");
        WireCloseUp("PictureWindow", 9);
        // The shut doors swallow drags, and do nothing with them.
        Prop("guizi_close")->Add<DragItemY1>();
        OnDrop("zhanzi", {.x = {230, 310}, .y = {-70, -10}}, [this] { Swap("guizi_close", "guizi"); });
        OnDrop("daizi", {.x = {400, 460}, .y = {120, 190}}, &SceneThree3136::WeighSilver);
        PlayAudio();
    }

    void WeighSilver() {
        Reveal("Image (6)");
        Fade("nvgui", 1, 0.8s).Then(this, [this] {
            Show("Dia");
            Say(0);
        });
    }

    void CheckCondition() override {
        if (CollectedCount() <= 9) return;
        Publish(EventId_PlayAudio, "Level3120/1035");
        Show("Fail");
        Win(1.5s);
    }
};

REGISTER_COMPONENT(SceneOne3136);
REGISTER_COMPONENT(SceneTwo3136).Method("ClickNvgui", &SceneTwo3136::ClickNvgui);
REGISTER_COMPONENT(SceneThree3136).Method("ShowPicture", &SceneThree3136::ShowPicture);

}  // namespace
}  // namespace Kestrune
