// Paper Money. A sweet shop is paid in funeral notes by a child whose father will not admit that she is dead.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The sweet shop: search it until the customer appears, then fetch her sweet back out of the bin.
class SceneOne3158 final : public StoryScene {
    static constexpr int kOrderSlip = 8;

    void Init() override {
        StoryScene::Init();
        // The scene must not end with its last clue, since the ghost and the sweet come after it.
        // OnCandyEndDrag calls the win.
        isAutoEnd = false;
        OnDrop("CrowbarDragItem", {.x = {-344, -254}, .y = {-60, 4}}, &SceneOne3158::OnCrowbarEndDrag);
        OnTap("EyeBtn", &SceneOne3158::StartleCat);
        OnTap("HoleBtn", &SceneOne3158::KnockAtHole);
        const Ref<PictureWindow> slip = WireCloseUp("PictureWindow", kOrderSlip);
        // Runs WithdrawHand from the close-up, so the hand goes away through the slip and not
        // through a tap.
        slip->trigger = {this, &SceneOne3158::WithdrawHand};
        OnTap("HandBtn1", [slip] { slip->OnShow(); });
        OnRelease<DragItemY>("TrashDIY", &SceneOne3158::OnTrashEndDrag);
        OnDrop("CandyDragItem", {.x = {-120, -20}, .y = {-130, -70}}, &SceneOne3158::OnCandyEndDrag);
        Loop("BoxSkeleton");
        // HandSkeleton comes back with the knock at the hole, GhostSkeleton and TrashDIY with
        // DelayShowGhost, and CandyDragItem once the bin has been pulled.
        Hide("Box2", "CandyDragItem", "HandSkeleton", "GhostSkeleton", "TrashDIY");
        Conceal("1", "5", "8", "9");
    }

    void OnFinishDes() override { StartMusic("bgm5"); }

    void OnCrowbarEndDrag() {
        Hide("CrowbarDragItem");
        Reveal("1");
        Play("BoxSkeleton", "animation2");
    }

    // EyeBtn is hidden at the end, so the cat can be startled only once.
    void StartleCat() {
        Reveal("8");
        Play("CatSkeleton", "animation2");
        Hide("EyeBtn");
    }

    // The hand comes out once in its default animation, and only when that has ended does
    // "animation2" loop.
    void KnockAtHole() {
        Swap("HoleBtn", "HandSkeleton");
        Play("HandSkeleton")->Then(this, [this] { Loop("HandSkeleton", "animation2"); });
        Reveal("5");
    }

    // The hand is hidden after its 1 s slide, so that it is seen leaving.
    void WithdrawHand() {
        Prop("HandBtn1")->TweenAnchoredY(-600, 1s).Then(this, [this] {
            Hide("HandBtn1");
            HideShowKuang(kOrderSlip);
        });
    }

    void CheckCondition() override {
        if (isAllCollect()) After(3s, &SceneOne3158::DelayShowGhost);
    }

    // Showing TrashDIY is what opens the last part: it was hidden while the search went on, so the
    // bin could not be emptied early.
    void DelayShowGhost() {
        Show("GhostSkeleton", "TrashDIY");
        Loop("GhostSkeleton");
        Say(0);
    }

    void OnTrashEndDrag() {
        Show("CandyDragItem");
        Swap("Trash1", "Trash2");
    }

    // Any drop inside the area ends at the same spot. {-66, -100} lies within it, and SetOrgPos
    // makes it the item's home too, so a return to its home does not carry the sweet off again.
    void OnCandyEndDrag() {
        constexpr Vec2 kInTheTin{-66, -100};
        Win(1.5s);
        Prop<DragItem>("CandyDragItem")->SetOrgPos(kInTheTin, true);
        Place("CandyDragItem", kInTheTin);
    }
};

/// The workshop: neither wake the paper daughter nor burn her, but tear the paper off the real one's shrine.
class SceneTwo3158 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        switchDelay = 2s;
        // Both answers fail. The way on is to drag the paper off, which goes through OnDragEnd.
        WireChooser(&SceneTwo3158::Fail1, &SceneTwo3158::Fail2);
        WireScare();
        paper_ = OnRelease("Paper", &SceneTwo3158::OnDragEnd);
        paper_->Disable();
        Swap("Girl2", "Girl1");
        Conceal("7", "8");
    }

    // Clues "7" and "8" are still hidden here, so six found brings the question, 3 s later.
    void CheckCondition() override {
        if (CollectedCount() == 6) After(3s, &SceneTwo3158::DelayShow);
    }

    // The paper is freed together with the question, so tearing it can take the place of an
    // answer.
    void DelayShow() {
        Ask();
        Say(0);
        paper_->Enable();
        SetHittable(paper_, true);
    }

    // The "Win" picture is a false good ending: it plays for 2 s, and then the scene is failed.
    void Fail1() {
        ShowEnding("Win", 1);
        Play("Win/WinSkeleton");
        After(2s, &SceneTwo3158::OnSceneFail);
    }

    // The "Fail" picture stands for 2 s before the scare starts.
    void Fail2() {
        ShowEnding("Fail", 2);
        After(2s, [this] { FailWithScare(2s); });
    }

    // Both ending nodes need a FailText/Txt_dialog child, because the same path is used for each.
    void ShowEnding(PropId ending, int line) {
        Show(ending);
        Prop(ending)->Get<Text>("FailText/Txt_dialog")->SetText(Line(line).words);
        Say(line);
    }

    // Withdraws the question along with the paper and reveals "7" and "8". It calls no win itself;
    // the two clues are still to be found.
    void OnDragEnd() {
        Hide(paper_, chooser);
        Swap("Bg1", "Bg2");
        Swap("Girl1", "Girl2");
        Show("Plate");
        Reveal("7", "8");
    }

    // Hides both endings, so it serves either answer.
    void Restore() override {
        Hide("Win", "Fail");
        chooser->OnReset();
    }

    Ref<DragItem> paper_;
};

REGISTER_COMPONENT(SceneOne3158);
REGISTER_COMPONENT(SceneTwo3158);

}  // namespace
}  // namespace Kestrune
