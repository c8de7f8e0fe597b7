/*
 * Runs a level from set-up to teardown by moving `curSceneIndex_` through the scene list.
 * `InitEvent` gathers the scenes and prepares the first, `InitView` starts the clock and enters
 * that scene, at once or after the level text has been asked for, and `SetScene` then steps on. An
 * index equal to the list's size means that the level is over and there is no current scene. The
 * intro runs beside all this as a routine that looks up the current scene anew after its waits.
 */
#include "levelengine/game_level_4001.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/screen.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/utils.h"
#include "game/level_data.h"
#include "levelengine/clue_bar.h"
#include "levelengine/host_steps.h"
#include "levelengine/scene_object_base.h"

namespace Kestrune {

using namespace Engine;

namespace {

// One instance serves every host, so it outlives each of them; `DestroyView` therefore clears only
// a scene of its own.
struct LevelInPlay final : Singleton<LevelInPlay> {
    Ref<SceneObjectBase> activeScene;
    std::string tipsInfo = "TipsInfo";
    std::string answerInfo = "AnswerInfo";
};

}  // namespace

REGISTER_COMPONENT(GameLevel4001);

// Defined here, where `ClueBar` is a complete type: the header only declares it, and the
// `unique_ptr` member needs the whole type to delete it.
GameLevel4001::GameLevel4001() = default;
GameLevel4001::~GameLevel4001() = default;

Ref<SceneObjectBase>& GameLevel4001::curActiveScene() {
    return LevelInPlay::instance().activeScene;
}

std::string& GameLevel4001::TipsInfo() {
    return LevelInPlay::instance().tipsInfo;
}

std::string& GameLevel4001::AnswerInfo() {
    return LevelInPlay::instance().answerInfo;
}

void GameLevel4001::Load(Fields& fields) {
    BaseGameMode::Load(fields);
    fields.Read("isLoadCfg", isLoadCfg_);
    fields.Read("audioTime", audioTime_);
}

SceneObjectBase& GameLevel4001::CurrentScene() const {
    // `at` throws once the index has passed the last scene, so steps that can run after the end
    // ask `isLastLevel` first.
    return sceneList_.at(curSceneIndex_);
}

void GameLevel4001::InitEvent() {
    // Has to exist before `RefreshItemGrid` runs at the end of this method.
    clueBar_ = std::make_unique<ClueBar>(Child("ItemGridView"));
    sceneList_ = GetNode().GetAllInChildren<SceneObjectBase>(Descendants::All);
    if (sceneList_.empty()) throw Error("the level has no scene");
    // The scenes' own creation hooks have not run yet, so those of the later ones wait for their entry.
    for (std::size_t i = 1; i < sceneList_.size(); ++i) sceneList_[i]->GetNode().Hide();

    Child("Obj_mask")->Show();
    CurrentScene().Init();
    Subscribe(EventId_Shield, &GameLevel4001::Shield);
    Publish(EventId_CloseTopAndBom, false);
    Subscribe(EventId_OnGameLevelComplete, &GameLevel4001::OnGameComplete);
    Subscribe(EventId_OnGameLevelEnd, &GameLevel4001::OnGameEnd);
    Subscribe(EventId_RefreshGridView, &GameLevel4001::RefreshItemGrid);
    RefreshItemGrid();
}

void GameLevel4001::InitView(std::shared_ptr<LevelData> levelData) {
    BaseGameMode::InitView(std::move(levelData));
    // `levelData` was moved into the base call and is empty by now, so the data is read back
    // through `CurLevelData`.
    Publish(EventId_StartGameTimeCount, CurLevelData()->Cfg().time);
    Publish(EventId_StartRecord);
    if (isLoadCfg_) {
        LoadCfg();
    } else {
        StartFirstScene();
    }
}

void GameLevel4001::LoadCfg() {
    const std::string key =
        fmt::format("Assets/Adr/Config/LevelPrefabConfig/{}.json", CurLevelData()->Cfg().prefabPath);
    // Without its text file the level is still played, with the words of the template.
    const auto onArrival = [this](const Handle<TextAsset>& file) {
        RunGuarded(this, [&] { levelText_ = ParseLevelText(file->text); });
        StartFirstScene();
    };
    AdrRes::AdrResManager::LoadAssetAsync<TextAsset>(key, this, onArrival,
                                                     {this, &GameLevel4001::StartFirstScene});
}

void GameLevel4001::GiveSceneItsText() {
    if (!isLoadCfg_) return;
    // The groups count from 1: scene index 0 reads "scenes1".
    const std::string group = fmt::format("scenes{}", curSceneIndex_ + 1);
    if (const auto rows = levelText_.find(group); rows != levelText_.end()) {
        CurrentScene().SetCfgDataList(rows->second);
    } else {
        Log::Error("{}: the level text has no group '{}'", Describe(), group);
    }
}

void GameLevel4001::StartFirstScene() {
    // The words go in before the scene is entered and before the intro reads `des`.
    GiveSceneItsText();
    CurrentScene().ExcuteOtherEvent();
    CurrentScene().OnEnterScene({});
    StartIntro();
}

void GameLevel4001::SetScene() {
    if (isLastLevel()) return;
    CurrentScene().DestoryScene();
    // Must stop before the index moves. After its waits the intro asks for `CurrentScene`, so it
    // would call `OnFinishDes` on the next scene, or throw after the last one.
    intro_.Stop();
    ++curSceneIndex_;
    // With three scenes, the call made at index 2 raises it to 3 and completes the level; a
    // further call returns at the top.
    if (isLastLevel()) {
        OnGameEnd();
        OnGameComplete();
    } else {
        SwitchScene();
    }
}

void GameLevel4001::SwitchScene() {
    SceneObjectBase& scene = CurrentScene();
    if (!scene.IsInit()) scene.Init();
    GiveSceneItsText();
    scene.ExcuteOtherEvent();
    StartIntro();
    scene.GetNode().Show();
    scene.OnEnterScene({});
    // The index has just been raised, so it is at least 1 here. The old scene is hidden only after
    // the new one is shown.
    sceneList_[curSceneIndex_ - 1]->GetNode().Hide();
    // A clue that was still in flight went with its scene, and will never land.
    Shield(false);
    RefreshItemGrid();
    Publish(EventId_OnSceneEnter);
}

void GameLevel4001::PrepareNextScene() const {
    // Adding 1 on the left avoids `size() - 1`, which would wrap round for an empty list.
    if (curSceneIndex_ + 1 >= sceneList_.size()) return;
    PrepareToDraw(sceneList_[curSceneIndex_ + 1]->GetNode());
    // Asked for last, as it shows first and hides the scene until it fades.
    PrepareToDraw(*Child("Obj_mask"));
}

void GameLevel4001::EnterScene(int index, const Payload& param) {
    // Looked up before the current scene is left, so a bad index throws with nothing changed. A
    // negative one becomes a huge unsigned number and throws too.
    SceneObjectBase& scene = sceneList_.at(static_cast<std::size_t>(index));
    CurrentScene().DestoryScene();
    CurrentScene().GetNode().Hide();
    Shield(false);
    curSceneIndex_ = static_cast<std::size_t>(index);
    scene.GetNode().Show();
    scene.OnEnterScene(param);
}

void GameLevel4001::StartIntro() {
    intro_ = StartRoutine(PlayMaskAni());
}

Routine GameLevel4001::PlayMaskAni() {
    RaiseIntroMask(GetNode());
    // The scene is drawn as the mask fades, at least 1.3 s from now.
    PrepareToDraw(CurrentScene().GetNode());
    // Comes first because it sets `audioTime_`, which `TellIntro` waits out. After a 4 s clip has
    // started, the telling takes 0.3 + 5 + 0.5 s, and `OnFinishDes` follows 0.1 s later, at 5.9 s.
    co_await Narrate(CurrentScene());
    co_await TellIntro(GetNode(), CurrentScene().des, audioTime_);
    co_await 0.1s;
    CurrentScene().OnFinishDes();
}

Routine GameLevel4001::Narrate(Ref<SceneObjectBase> scene) {
    const auto narrate = [this](const Handle<AudioClip>& clip) {
        Utils::PlayAudioOnPrefab(clip);
        audioTime_ = clip->length;
    };
    if (scene->audioClip) {
        narrate(scene->audioClip);
    } else if (NamesAudio(scene->audioName)) {
        // Stands if the load fails; a clip that arrives replaces it with its own length.
        audioTime_ = 3s;
        // Shared with the callback, which may outlive this routine's frame if the intro is stopped
        // during the load.
        const auto answered = std::make_shared<bool>(false);
        const auto onAnswer = [narrate, answered](const Handle<AudioClip>& clip) {
            if (clip) narrate(clip);
            *answered = true;
        };
        LoadLevelAudio(CurLevelData()->Cfg().prefabPath, scene->audioName, {this, onAnswer});
        do {
            co_await 0.1s;
        } while (!*answered);
    }
}

void GameLevel4001::RefreshItemGrid() {
    // Past the last scene the bar keeps what it shows, as there is no scene to ask for targets.
    if (!isLastLevel()) clueBar_->Reset(CurrentScene().InitTargetData(), CurrentScene().itemsCount);
}

void GameLevel4001::ReserveSlot(int index) {
    clueBar_->Reserve(index);
}

Ref<Node> GameLevel4001::GetTransByIndex(int index) const {
    return clueBar_->CellOf(index);
}

void GameLevel4001::UpDateData(int index, Ref<Image> img, Ref<Text> txt, Ref<clueItem> item) {
    clueBar_->Fill(index, std::move(img), std::move(txt), std::move(item));
    Shield(false);
}

void GameLevel4001::OnShowAnswer() {
    // The order matters: after the last scene the flag is left alone. Otherwise the exchange sets
    // it and returns its old value, so a second call does not start the frames again.
    if (isLastLevel() || std::exchange(isOpenTips, true)) return;
    StartHintFrames(CurrentScene().ItemRoot);
}

void GameLevel4001::DestroyView() {
    BaseGameMode::DestroyView();
    // Goes through the whole list, with scenes that were left earlier or never entered.
    for (const Ref<SceneObjectBase>& scene : sceneList_) {
        scene->DestoryScene();
        // The next level may have entered its first scene already.
        if (curActiveScene() == scene) curActiveScene() = nullptr;
    }
    CancelDelayed();
    Utils::StopAudio();
    Utils::StopBgAudio();
    Publish(EventId_StopRecord);
}

}  // namespace Kestrune
