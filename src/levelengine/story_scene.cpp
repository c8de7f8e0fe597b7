/*
 * Carries a story scene from its set-up through the decision to a win or a failure, and back again
 * at a revive. `WireChooser` and `WireScare` must have run before the roads that use `chooser` and
 * `failAni`. The roads change the picture first, then call the outcome directly or through
 * `After`. A revive stops the wired scares before `Restore` puts the scene back.
 */
#include "levelengine/story_scene.h"

namespace Kestrune {

void StoryScene::OnSceneRevive(const Payload& obj) {
    const bool restores = reviveForm == ReviveForm::NoTest || obj.Or<Ref<SceneObjectBase>>() == this;
    // When the revive is for another scene, `BaseThenTest` still runs the base, `TestThenBase`
    // does nothing, and `NoTest` runs both the base and `Restore`. `WithoutBase` never runs the
    // base.
    const bool runsBase =
        reviveForm == ReviveForm::BaseThenTest || (restores && reviveForm != ReviveForm::WithoutBase);
    if (runsBase) SceneScript::OnSceneRevive(obj);
    if (!restores) return;
    // A quick revive can come while a claw is still in mid-stroke, and its end would hide the next failure.
    for (const Ref<FailAni>& scare : scares_) scare->Stop();
    Restore();
}

void StoryScene::SetUp(const Opening& opening) {
    SceneScript::Init();
    // Set after the base `Init`, so that the opening has the last word.
    isAutoEnd = opening.ending == Ending::AtTheLastClue;
    reviveForm = opening.revive;
    if (opening.scare == Scare::Claw) WireScare();
}

void StoryScene::RestoreChoice() const {
    Swap("Fail", chooser);
    chooser->OnReset();
}

Ref<NQiPaoWindow> StoryScene::WireBubble(PropId placeholder) const {
    const Ref<NQiPaoWindow> bubble = Prop(placeholder)->Add<NQiPaoWindow>();
    bubble->LoadGo(bubble->GetNode());
    return bubble;
}

Ref<ChooseWindow> StoryScene::WireChooser(const Step& winAction, const Step& failAction, PropId panel) {
    const Ref<ChooseWindow> wired = Prop<ChooseWindow>(panel);
    wired->winAction = winAction.OwnedBy(*this);
    wired->failAction = failAction.OwnedBy(*this);
    // A later panel is wired in full but does not take over `chooser`, so `Ask` keeps opening the
    // first.
    if (!chooser) chooser = wired;
    return wired;
}

Ref<FailAni> StoryScene::WireScare(PropId carrier, FailAni::FailAniType type) {
    const Ref<FailAni> wired = LoadScare(carrier, type);
    scares_.push_back(wired);
    if (!failAni) failAni = wired;
    return wired;
}

void StoryScene::Win(Seconds after) {
    RunAfter(after, &SceneObjectBase::OnSceneEnd);
}

void StoryScene::HideChooserAndWin() {
    Hide(chooser);
    Win();
}

void StoryScene::Fail(Seconds after) {
    Show("Fail");
    RunAfter(after, &SceneObjectBase::OnSceneFail);
}

void StoryScene::FailWithScare(Seconds after, Seconds scareDelay) {
    // The scare is asked for first, because with no delay `Fail` runs the outcome before it
    // returns.
    failAni->ShowFailAin(scareDelay);
    Fail(after);
}

void StoryScene::FailDirectly(Seconds after) {
    Swap(chooser, "Fail");
    After(after, &StoryScene::AnnounceFailure);
}

void StoryScene::FailDirectlyWithScare(Seconds after, Seconds armDelay) {
    // Both delays count from this call. With `after` at 2 s and the default `armDelay`, the scare
    // is armed at 1.5 s with its own 1.3 s delay, and the failure comes at 3.5 s.
    FailDirectly(armDelay + after);
    After(armDelay, [this] { failAni->ShowFailAin(kScareDelay); });
}

void StoryScene::RunAfter(Seconds delay, void (SceneObjectBase::*outcome)()) {
    if (delay > 0s) {
        After(delay, outcome);
    } else {
        (this->*outcome)();
    }
}

}  // namespace Kestrune
