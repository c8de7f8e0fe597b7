// The one include of a story level. `StoryScene` adds what only stories have: lines, bubbles, decisions, and
// the roads to winning, failing and reviving.
#pragma once

#include <vector>

#include "levelengine/choose_window.h"
#include "levelengine/scene_script.h"
#include "levelengine/speech_bubble.h"

namespace Kestrune {

class StoryScene : public SceneScript {
public:
    /// Runs the base (shield down, clock restarted) and, as `reviveForm` says, ends the scares that are still
    /// under way and runs `Restore`.
    void OnSceneRevive(const Payload& obj) override;

protected:
    /// The forms differ in what they do when the revive is for another scene.
    enum class ReviveForm { BaseThenTest, TestThenBase, NoTest, WithoutBase };
    enum class Ending { AtTheLastClue, ByItsOwnRoad };
    enum class Scare { None, Claw };
    /// What most scenes settle first in `Init`. Left out, each is as the base leaves it.
    struct Opening {
        /// `ByItsOwnRoad`: the last clue does not win the scene by itself (`isAutoEnd` off).
        Ending ending = Ending::AtTheLastClue;
        /// The claw on "Fail", for the roads that scare.
        Scare scare = Scare::None;
        ReviveForm revive = ReviveForm::BaseThenTest;
    };

    /// From choosing to the panel, and from the failure picture to the scare, unless a scene says otherwise.
    static constexpr Seconds kChooserDelay{2.5};
    static constexpr Seconds kScareDelay{1.3};

    ReviveForm reviveForm = ReviveForm::BaseThenTest;
    /// The first panel and the first scare that were wired: the ones that the roads use.
    Ref<ChooseWindow> chooser;
    Ref<FailAni> failAni;

    /// In place of the base `Init`: the base set-up, then the opening, as in
    /// `SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw})`.
    void SetUp(const Opening& opening);

    // Lines, by their place in the template's `lines`.
    DialogueInfo Line(int index) const { return Get<DialogueContainerItem>()->GetInfo(index); }
    /// 0 for a line without a clip.
    Seconds ClipTime(int index) const { return Get<DialogueContainerItem>()->GetClipTime(index); }
    /// Speaks it in the dialogue box.
    void Say(int index) const { Publish(EventId_SceneShowDialog, Line(index)); }
    /// Loads a speech bubble under the placeholder.
    Ref<NQiPaoWindow> WireBubble(PropId placeholder = "QiPao") const;

    // Decisions.
    /// The steps of "BtnWin" and "BtnFail". `Ask` opens the panel.
    Ref<ChooseWindow> WireChooser(const Step& winAction, const Step& failAction,
                                  PropId panel = "ChooseWindow");
    void Ask(Seconds delay = kChooserDelay) const { chooser->OnShow(delay); }
    /// `Ask` with the usual delay, for a delayed call to name.
    void ShowChooseWindow() { Ask(); }
    Ref<FailAni> WireScare(PropId carrier = "Fail", FailAni::FailAniType type = FailAni::FailAniType::zhua);

    // The roads. A delay of 0 means inside the call.
    void Win(Seconds after = {});
    /// The usual right answer.
    void HideChooserAndWin();
    /// Shows "Fail", and fails the scene after a while.
    void Fail(Seconds after = {});
    /// The same, with the scare on its carrier.
    void FailWithScare(Seconds after = {}, Seconds scareDelay = kScareDelay);
    /// Hides the panel, shows "Fail", and after a while fails the level without raising the shield.
    void FailDirectly(Seconds after = 1.5s);
    /// The same, but after `armDelay` it arms the scare, and fails `after` that.
    void FailDirectlyWithScare(Seconds after, Seconds armDelay = 1.5s);

    /// Undoes the failure at a revive.
    virtual void Restore() {}
    /// The usual part of that: "Fail" goes, and the panel is back with both answers live.
    void RestoreChoice() const;

private:
    void RunAfter(Seconds delay, void (SceneObjectBase::*outcome)());

    /// Every scare that was wired, for the revive to end.
    std::vector<Ref<FailAni>> scares_;
};

}  // namespace Kestrune
