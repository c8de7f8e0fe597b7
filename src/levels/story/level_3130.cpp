// Statues. Aunt Verity is a famous sculptor who owns no chisel, and takes in a great many orphans.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// Posy's attic, where nearly everything is shut away. The fifth clue brings a key; the sixth frees the skirt
/// and the loose panel.
class SceneOne3130 final : public StoryScene {
public:
    // This and the next three handlers are reached by their registered names. Each reveals clues
    // that Init concealed.
    void ShowTong() { Reveal("Image (11)"); }
    void OnOpenhuang1() { Reveal("Image (13)"); }
    void OnShowMoster() { Reveal("Image (20)", "Image (17)", "Image (18)", "Image (21)"); }
    void ShowPicture() {
        Reveal("Image (14)");
        Prop<PictureWindow>("PictureWindow")->OnShow();
    }

private:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireCloseUp("PictureWindow", 6);
        WireScare();
        WireChooser(&SceneOne3130::OnSceneEnd, [this] {
            Show("Fail");
            After(1s, [this] { FailWithScare(1s); });
        });
        Hide("moster/Dia");
        OnDrop("yaoshi", {.x = {400, 450}, .y = {-230, -170}}, [this] {
            Swap("huang_close", "huang_open");
            Reveal("Image (12)");
        });
        // The skirt ignores swipes until CheckCondition frees it after the sixth clue, although
        // its handler is wired straight away.
        SetHittable("qunzi", false);
        OnAnySwipe("qunzi", 0, [this] {
            Hide("qunzi");
            Reveal("Image (9)");
        });
        // Clues 10 and 15 return by count, 9 from under the skirt, and 12 when the key is dropped
        // on its target. The other seven wait for the named handlers above.
        Conceal("Image (9)", "Image (10)", "Image (11)", "Image (12)", "Image (13)", "Image (14)",
                "Image (15)", "Image (17)", "Image (18)", "Image (20)", "Image (21)");
        StartMusic("bgm7", 2s);
    }

    void CheckCondition() override {
        // The fifth clue slides the key to the position marked by "yaoshipos" and arms IsPart2 for
        // the next step.
        if (CollectedCount() == 5) {
            Reveal("Image (10)");
            Prop<Image>("yaoshi")->Enable();
            Prop("yaoshi")->TweenAnchored(Prop("yaoshipos")->anchoredPosition, 0.5s);
            IsPart2 = true;
        }
        // Runs once. At 5 clues the flag is set but the count is too low; at 6 the exchange reads
        // true and clears it; at 7 it reads false and the block is skipped. It relies on a check
        // having seen the count at exactly 5.
        if (CollectedCount() > 5 && std::exchange(IsPart2, false)) {
            SetHittable("mumu", true);
            SetHittable("qunzi", true);
            Reveal("Image (15)");
        }
        // The twelfth clue brings up her speech and the decision together.
        if (CollectedCount() > 11) {
            Show("moster/Dia");
            Ask();
        }
    }

    void Restore() override {
        Hide("Fail");
        chooser->OnReset();
    }

    // True only between the fifth clue and the check that frees the skirt and the panel.
    bool IsPart2 = false;
};

/// The gallery: wipe the looking-glass, and hold it up to her.
class SceneTwo3130 final : public StoryScene {
public:
    void Openbai() { Reveal("Image (19)"); }

private:
    void Init() override {
        StoryScene::Init();
        // Clue 15 comes from wiping the glass, 19 from Openbai, and 21 from holding the glass up
        // to her.
        Conceal("Image (15)", "Image (19)", "Image (21)");
        Loop("glass");
        OnDrop("maojin", {.x = {-380, -290}, .y = {30, 110}}, [this] {
            Hide("maojin");
            // Wiping comes first: it makes the glass respond to touch, ready for the drag wired
            // below.
            SetHittable("glass", true);
            Play("glass", "animation2");
            Reveal("Image (15)");
        });
        OnDrop("glass", {.x = {2, 140}, .y = {-40, 135}}, [this] {
            Reveal("Image (21)");
            // The statue's rig takes her place before it is played, so the change is seen from its
            // start.
            Swap("moster", "SkeletonGraphic (shihua)");
            Play("SkeletonGraphic (shihua)");
        });
    }
};

REGISTER_COMPONENT(SceneOne3130)
    .Method("ShowTong", &SceneOne3130::ShowTong)
    .Method("OnOpenhuang1", &SceneOne3130::OnOpenhuang1)
    .Method("OnShowMoster", &SceneOne3130::OnShowMoster)
    .Method("ShowPicture", &SceneOne3130::ShowPicture);
// "Openbai" is the name a template binds to; without it, clue 19 would stay concealed.
REGISTER_COMPONENT(SceneTwo3130).Method("Openbai", &SceneTwo3130::Openbai);

}  // namespace
}  // namespace Kestrune
