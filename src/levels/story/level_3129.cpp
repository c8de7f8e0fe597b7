// Hold Still. Mr Lovell's brides never blink, because he paints their eyes on.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The studio: the plate in the camera makes the bride weep, and her train hides what holds her up.
class SceneOne3129 final : public StoryScene {
public:
    void OnOpen() { Reveal("Image (8)"); }

private:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireScare();
        WireChooser(&SceneOne3129::OnSceneEnd, &SceneOne3129::OnFail);
        // Each has its own way back: 11 by tapping "Btn_Click", 7 once 11 has been collected, and
        // 8 through OnOpen.
        Conceal("Image (11)", "Image (7)", "Image (8)");
        // The close-up is kept so that the button's handler can open the same window that is wired
        // to the clue.
        const Ref<PictureWindow> plate = WireCloseUp("PictureWindow", "Image (11)");
        OnTap("Btn_Click", [this, plate] {
            Reveal("Image (11)");
            plate->OnShow();
        });
        StartMusic("bgm9", 2s);
    }

    void CheckCondition() override {
        if (IsCollected("Image (11)")) {
            Reveal("Image (7)");
            Show("Obj_nv/Obj_face2");
        }
        if (CollectedCount() > 4) {
            Ask();
            After(3s, [this] { Say(0); });
        }
    }

    void OnFail() {
        Swap("Obj_man", "Fail");
        Say(1);
        After(1.8s, [this] { FailWithScare(0.7s); });
    }

    void Restore() override {
        Swap("Fail", "Obj_man");
        chooser->OnReset();
    }
};

/// The street: both answers to her question fail. Lift her veil twice, and wipe off the paint.
class SceneTwo3129 final : public StoryScene {
    static constexpr const char* kGirl = "SkeletonGraphic (ku)";

    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireScare();
        // Neither answer can win. The way out is the seventh clue, which CheckCondition turns into
        // a win.
        WireChooser(&SceneTwo3129::OnFail, &SceneTwo3129::OnFail);
        Conceal("Image (12)");
        Loop(kGirl, "ku1");
        // The drag component has to exist before CheckCondition wires its release handler at the
        // sixth clue.
        Prop("Dg_item")->GetOrAdd<DragItemY1>();
        Hide("towel");
        OnDrop("towel", {.x = {300, 500}, .y = {-240, -170}}, [this] {
            Loop(kGirl, "ca");
            Hide("towel");
            // This clue has been held back since Init, and it is what can carry the count from 6
            // to 7.
            Reveal("Image (12)");
        });
    }

    void CheckCondition() override {
        if (IsCollected("Image (11)")) Prop<ClipPlayer>("deng")->Stop();
        if (CollectedCount() == 6) {
            HideShowKuang();
            Zoom(2, {-720, 529}, 0.5s);
            Ask();
            After(3s, [this] { Say(0); });
            // Wired only now, so that lifting the veil has no effect before the question is asked.
            OnRelease<DragItemY1>("Dg_item", &SceneTwo3129::LiftVeil);
        }
        if (CollectedCount() == 7) Win();
    }

    void LiftVeil() {
        // The exchange returns the old value: false on the first release, which plays "ku2" and
        // stops, and true on the second, which goes on to replace the panel with the towel.
        if (!std::exchange(IsOpen, true)) {
            Play(kGirl, "ku2");
            return;
        }
        Play(kGirl, "ku3");
        Swap(chooser, "towel");
    }

    void OnFail() {
        Show("Fail");
        After(1s, [this] {
            Say(1);
            FailWithScare(1.8s);
        });
    }

    // IsOpen is left as it is, so a veil lifted once before a wrong answer needs only one more
    // lift.
    void Restore() override {
        Hide("Fail");
        chooser->OnReset();
    }

    bool IsOpen = false;
};

REGISTER_COMPONENT(SceneOne3129).Method("OnOpen", &SceneOne3129::OnOpen);
REGISTER_COMPONENT(SceneTwo3129);

}  // namespace
}  // namespace Kestrune
