/*
 * Hosts that walk through a level's scenes by an index. `InitEvent` sets up the scenes; after that
 * each `SetScene` closes the current one, raises the index, and either switches to the next scene
 * or ends the level. At the end the index equals the number of scenes and there is no current
 * scene, so the end must be tested before `CurrentScene` is used.
 */
#include "levelengine/other_hosts.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/screen.h"
#include "framework/core/utils.h"
#include "levelengine/host_steps.h"
#include "levelengine/scene_object_base.h"

namespace Kestrune {

using namespace Engine;

namespace {

/// So that the bar is not empty in the first scene.
constexpr float kProgressHeadStart = 0.1F;
constexpr int kMaxTargets = 12;

// `index` must be at least 1. Both callers raise their index before they get here.
void ShowInPlaceOfPrevious(const Node& scenes, int index) {
    scenes.Child(index)->Show();
    scenes.Child(index - 1)->Hide();
}

}  // namespace

REGISTER_COMPONENT(GameLevel3001);
REGISTER_COMPONENT(GameLevel4002);
REGISTER_COMPONENT(GameLevel5001);

void GameLevel3001::Load(Fields& fields) {
    BaseGameMode::Load(fields);
    fields.Read("Obj_tarpos", Obj_tarpos);
    fields.Read("audioTime", audioTime);
}

SceneObjectBase& GameLevel3001::CurrentScene() const {
    return SceneTrans->Child(curSceneIndex)->Get<SceneObjectBase>();
}

void GameLevel3001::InitEvent() {
    clueBar_ = std::make_unique<ClueBar>(Child("ItemGridView"));
    SceneTrans = Child("Obj_scene");
    sceneCount = SceneTrans->ChildCount();
    // Every `Init` has to run before the clue grid is built below, which reads the scene's clue
    // list and count. A child without a `SceneObjectBase` is skipped here but still counts in
    // `sceneCount`.
    for (const Ref<Node>& child : SceneTrans->Children()) {
        if (const auto scene = child->TryGet<SceneObjectBase>()) scene->Init();
    }
    RefreshProgress();
    RefreshItemGrid();
    intro_ = StartRoutine(PlayMaskAni());
    CurrentScene().ExcuteOtherEvent();
    Subscribe(EventId_Shield, &GameLevel3001::Shield);
    Publish(EventId_CloseTopAndBom, false);
}

void GameLevel3001::RefreshProgress() const {
    // With 5 scenes, index 1 gives 1/4 + 0.1 = 0.35, and index 4 gives 1.1, which is capped at 1.
    // A single scene counts as fully reached, which also avoids a division by zero.
    const float reached =
        sceneCount > 1 ? static_cast<float>(curSceneIndex) / static_cast<float>(sceneCount - 1) : 1;
    Get<Image>("Obj_progress")->fillAmount = std::min(reached + kProgressHeadStart, 1.0F);
    for (const Ref<Node>& marker : Child("sl_progress")->Children()) {
        marker->Child(0)->Show();
        marker->Child(1)->SetActive(marker->SiblingIndex() <= curSceneIndex);
    }
}

void GameLevel3001::RefreshItemGrid() {
    const SceneObjectBase& scene = CurrentScene();
    Log::Debug("{}: {} clue slots", Describe(), scene.itemsCount);
    clueBar_->Reset(scene.InitTargetData(), scene.itemsCount);
}

Routine GameLevel3001::PlayMaskAni() {
    RaiseIntroMask(GetNode());
    // The scene is drawn as the mask fades, at least 1.3 s from now.
    PrepareToDraw(CurrentScene().GetNode());
    if (const Handle<AudioClip> narration = CurrentScene().audioClip) {
        Utils::PlayAudioOnPrefab(narration);
        audioTime = narration->length;
    }
    co_await TellIntro(GetNode(), CurrentScene().des, audioTime);
    // `SwitchScene` may stop the routine before it gets here, so the next intro cannot count on
    // these two calls; it begins with `RaiseIntroMask` instead.
    Get<Image>("Obj_mask")->Fade(1, 0s);
    Get<Text>("Obj_mask/Txt_des")->Fade(1, 0s);
}

void GameLevel3001::SetScene() {
    // Completes the level only once: with 3 scenes the third call raises the index to 3 and ends
    // the level, and a fourth returns here.
    if (isLastLevel()) return;
    // Must come before the increment, because `CurrentScene` goes by the index.
    CurrentScene().DestoryScene();
    ++curSceneIndex;
    if (!isLastLevel()) return SwitchScene();
    OnGameEnd();
    OnGameComplete();
}

void GameLevel3001::SwitchScene() {
    CurrentScene().ExcuteOtherEvent();
    RefreshProgress();
    // An intro that is still running would otherwise go on fading the same mask as the new one.
    intro_.Stop();
    intro_ = StartRoutine(PlayMaskAni());
    ShowInPlaceOfPrevious(SceneTrans, curSceneIndex);
    RefreshItemGrid();
}

void GameLevel3001::UpDateData(int index, Ref<Image> img, Ref<Text> txt, Ref<clueItem> item) {
    clueBar_->Fill(index, std::move(img), std::move(txt), std::move(item));
    Shield(false);
}

void GameLevel3001::OnShowAnswer() {
    // `exchange` sets the flag and returns its old value, so only the first call gets through. A
    // call after the last scene returns before the flag is touched.
    if (isLastLevel() || std::exchange(isOpenTips, true)) return;
    StartHintFrames(CurrentScene().Child("view/Viewport/Content/bg/Items"));
}

void GameLevel3001::SetEnable() const {
    // Children past the first `kMaxTargets` keep their pivot and anchors.
    for (int index = 0; index < std::min(Obj_tarpos->ChildCount(), kMaxTargets); ++index) {
        Node& target = Obj_tarpos->Child(index);
        target.pivot = target.anchorMin = target.anchorMax = {0.5, 0.5};
    }
}

void GameLevel3001::DestroyView() {
    BaseGameMode::DestroyView();
    Utils::StopAudio();
    Utils::StopBgAudio();
}

SceneObjectBase& GameLevel4002::CurrentScene() const {
    // `at` throws once `sceneIndex` has reached the end of the list.
    return sceneList.at(static_cast<std::size_t>(sceneIndex));
}

void GameLevel4002::InitEvent() {
    sceneList = GetNode().GetAllInChildren<SceneObjectBase>();
    SceneTrans = Child("Obj_scene");
    for (const Ref<SceneObjectBase>& scene : sceneList) scene->Init();
}

void GameLevel4002::SetScene() {
    if (isLastChatper()) return;
    CurrentScene().DestoryScene();
    ++sceneIndex;
    if (!isLastChatper()) return SwitchScene();
    OnGameEnd();
    OnGameComplete();
}

void GameLevel4002::SwitchScene() {
    CurrentScene().ExcuteOtherEvent();
    // `sceneIndex` picks from `sceneList` above but from the children of "Obj_scene" here, so both
    // must hold the scenes in the same order.
    ShowInPlaceOfPrevious(SceneTrans, sceneIndex);
}

}  // namespace Kestrune
