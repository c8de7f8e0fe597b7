// Long Life Tonic. The herbalist is a root that lives on bottled breath, and a father has brought him a
// daughter.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A scene with a second picture behind its decision. Its last clue wins it; the template binds `OnFail`.
class ApothecaryScene : public StoryScene {
public:
    void OnWin() { Win(); }

    // Shows the failure picture at once and leaves it up for two seconds before the scene is
    // failed. Restore later takes the picture away again.
    void OnFail() {
        Show(failObj);
        After(2s, &ApothecaryScene::OnSceneFail);
    }

    void Load(Fields& fields) override {
        StoryScene::Load(fields);
        fields.Read("failObj", failObj);
    }

protected:
    void Init() override {
        StoryScene::Init();
        switchDelay = 2s;
        StartMusic("bgm4");
    }

private:
    void Restore() override {
        // Undoes OnFail for another try: the failure picture goes, the panel comes back in its
        // place, and its answers are reset.
        Swap(failObj, chooser);
        chooser->OnReset();
    }

    Ref<Node> failObj;
};

/// The shop: shake the apprentice out of his bottle, and let him show what really stands behind the counter.
class SceneOne3122 final : public ApothecaryScene {
    static constexpr const char* kBottle = "SkeletonGraphic (yaoping)";
    static constexpr const char* kMonster = "SkeletonGraphic (guaiwu)";
    static constexpr const char* kGhost = "SkeletonGraphic (guihun)";

    void Init() override {
        ApothecaryScene::Init();
        // The winning answer does not end this scene, it opens the second picture. The losing side
        // is left empty here because OnFail is bound by name from the template.
        WireChooser(&SceneOne3122::ShowBg2, {})->InitEvent();
        SetTap("Btn_yaoping", &SceneOne3122::ShakeBottle);
        // Clue 5 comes out of the broken bottle. Clues 3, 4 and 6 belong to the second picture and
        // wait for ShowBg2.
        Hide(Clue(3), Clue(4), Clue(5), Clue(6));
        Play(kBottle);
        Hide("Bg2", kMonster, kGhost, "Obj_door");
    }

    // The first three taps, with ClickTime at 0, 1 and 2, only rock the bottle. The fourth finds
    // ClickTime at 3 and breaks it, and IsBroke makes later taps do nothing.
    void ShakeBottle() {
        if (ClickTime < 3) {
            ++ClickTime;
            Prop(kBottle)->TweenRotation(26, 0.2s).SetLoops(2).Then(
                this, [this] { Prop(kBottle)->TweenRotation(0, 0.2s); });
        } else if (!IsBroke) {
            IsBroke = true;
            // Clue 5 appears only when the breaking animation has finished.
            Play(kBottle, "animation2")->Then(this, [this] {
                Show(Clue(5), "Ske_Gosh");
                Play("Ske_Gosh");
            });
        }
    }

    void CheckCondition() override {
        // Clues 3, 4 and 6 are still hidden at this point, so the fourth find has to include the
        // one from the bottle. Testing for exactly 4 keeps the finds in the second picture from
        // asking again.
        if (CollectedCount() == 4) After(3s, &SceneOne3122::ShowWindow);
    }

    void ShowWindow() { Ask(); }

    void ShowBg2() {
        Loop(kMonster);
        Loop(kGhost);
        Show("Bg2", kMonster, kGhost, "Obj_door", Clue(6), Clue(4), Clue(3));
        Hide(chooser);
    }

    int ClickTime = 0;
    bool IsBroke = false;
};

/// The back room: ring the bell, set the roots alight, and ring the girl's soul out of the herbalist's mouth.
class SceneTwo3122 final : public ApothecaryScene {
    static constexpr const char* kBell = "SkeletonGraphic (lingdang)";
    static constexpr const char* kMonitor = "SkeletonGraphic (xindiantu)";

    void Init() override {
        ApothecaryScene::Init();
        reviveForm = ReviveForm::NoTest;
        Hide(WireChooser(&SceneTwo3122::OnWin1, {}));
        Loop(kMonitor, "animation2");
        Hide("Bg2/Btn_face", "Obj_Eyes", "Bg2/Ske_Gosh", "Obj_Number");
        // These come back in three steps: "Item (5)" after the bell, 8 to 12 in OnWin1, and
        // "Item", 7 and 13 in Wake.
        Conceal("Item", "Item (5)", "Item (7)", "Item (8)", "Item (9)", "Item (10)", "Item (11)", "Item (12)",
                "Item (13)");
        SetTap("Bg1/Obj_fire", [this] { Hide("Bg1/Obj_fire"); });
        SetTap(kBell, [this] {
            // The button is disabled before the ring starts, so a second tap cannot restart the
            // animation or its callback.
            Prop<AButton>(kBell)->Disable();
            RingBell()->Then(this, [this] { Reveal("Item (5)"); });
        });
    }

    // Returns the running animation so that each caller can chain its own next step to the end of
    // the ring.
    Ref<RigPlay> RingBell() {
        Publish(EventId_PlayAudio, "bell");
        return Play(kBell, "animation2");
    }

    void CheckCondition() override {
        // The sixth clue leads to the decision. The five items that OnWin1 then reveals take the
        // count from 6 to 11, and only then does the face answer to taps.
        if (CollectedCount() == 6) After(2s, &SceneTwo3122::ShowChooseWindow);
        if (CollectedCount() == 11) OnTap("Bg2/Btn_face", &SceneTwo3122::StrikeFace);
    }

    void OnWin1() {
        Swap("Bg1", "Bg2");
        Fade("Bg2", 1, 0.2s);
        Conceal("Item (5)");
        Reveal("Item (8)", "Item (9)", "Item (10)", "Item (11)", "Item (12)");
        Show("Bg2/Btn_face");
        Loop("Bg2/Ske_huo1");
        Loop("Bg2/Ske_huo2");
        Hide(chooser);
        // The bell can no longer be tapped directly; from here it rings through StrikeFace.
        SetHittable(kBell, false);
        HideShowKuang();
    }

    void StrikeFace() {
        if (!IsCollected("Item (10)")) return;
        // The face stays disabled while the bell and the effect play. OnliangdianComplete enables
        // it again, except after the last strike.
        Prop<AButton>("Bg2/Btn_face")->Disable();
        RingBell()->Then(this, &SceneTwo3122::OnliangdianComplete);
    }

    // Counts a strike once its ring is over. faceTime goes from 1 to 2, 3 and 4 on the first three
    // strikes, fading the soul to 0.5, 0.25 and 0. The fourth makes it 5 and calls Wake instead.
    void OnliangdianComplete() {
        if (++faceTime > 4) {
            Wake();
            return;
        }
        Show("Bg2/Ske_Gosh");
        Play("Bg2/Ske_Gosh", "animation2")->Then(this, [this] {
            Hide("Bg2/Ske_Gosh");
            Prop<Rig>("Bg2/Ske_Gosh")->ClearTrack(0);
            Fade("Bg2/Obj_soul", 1 - 0.25F * static_cast<float>(faceTime), 0.1s);
            Prop<AButton>("Bg2/Btn_face")->Enable();
        });
    }

    void Wake() {
        Loop(kMonitor);
        HideShowKuang();
        Swap("Bg2", "Bg1");
        Reveal("Item", "Item (7)", "Item (13)");
        Hide("Obj_dieTips");
        Show("Obj_Number", "Obj_Eyes");
    }

    // Starts at 1 and is raised before it is used, so the limit of 4 allows three fades before the
    // waking strike.
    int faceTime = 1;
};

// The quoted names are the ones a template binds to, so they must stay the same even if the
// methods are renamed.
REGISTER_COMPONENT(SceneOne3122)
    .Method("OnFail", &SceneOne3122::OnFail)
    .Method("OnWin", &SceneOne3122::OnWin);
REGISTER_COMPONENT(SceneTwo3122)
    .Method("OnFail", &SceneTwo3122::OnFail)
    .Method("OnWin", &SceneTwo3122::OnWin);

}  // namespace
}  // namespace Kestrune
