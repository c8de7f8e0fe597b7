// Three more hosts that a level's root may carry in place of `GameLevel4001`. The set-up of `SceneObjectBase`
// needs that standard host, so a scene under one of these brings its own `Init`.
#pragma once

#include <memory>
#include <vector>

#include "levelengine/base_game_mode.h"
#include "levelengine/clue_bar.h"

namespace Kestrune {

class SceneObjectBase;

/// A host with an intro mask, a clue bar and a progress bar. "sl_progress" has a marker for each scene, whose
/// second child shows once that scene is reached.
class GameLevel3001 : public BaseGameMode {
public:
    /// Holds the rectangles that `SetEnable` centres.
    Engine::Ref<Engine::Node> Obj_tarpos;

    bool isLastLevel() const { return curSceneIndex >= sceneCount; }
    /// Leaves the current scene for the next, or completes the level after the last.
    void SetScene();
    void SetEnable() const;
    /// The cell of a slot; empty if none shows it.
    Engine::Ref<Engine::Node> GetTransByIndex(int index) const { return clueBar_->CellOf(index); }
    /// Fills a slot and lowers the shield.
    void UpDateData(int index, Engine::Ref<Engine::Image> img, Engine::Ref<Engine::Text> txt,
                    Engine::Ref<clueItem> item);

    void InitEvent() override;
    void DestroyView() override;
    /// Once for the whole level.
    void OnShowAnswer() override;
    void Load(Engine::Fields& fields) override;

private:
    SceneObjectBase& CurrentScene() const;
    void SwitchScene();
    void RefreshProgress() const;
    void RefreshItemGrid();
    Engine::Routine PlayMaskAni();
    void Shield(bool raised) { Child("Obj_shield")->SetActive(raised); }

    Engine::Ref<Engine::Node> SceneTrans;
    int sceneCount = 0;
    int curSceneIndex = 0;
    bool isOpenTips = false;
    /// Of the last narration; a scene without one reuses it.
    Engine::Seconds audioTime{};
    std::unique_ptr<ClueBar> clueBar_;
    Engine::RoutineHandle intro_;
};

/// Walks through the scenes that are active when it is created, without a mask or a clue bar.
class GameLevel4002 : public BaseGameMode {
public:
    bool isLastChatper() const { return sceneIndex == std::ssize(sceneList); }
    /// Leaves the current scene for the next, or completes the level after the last.
    void SetScene();
    void OnSceneComplete() {}
    void OnSceneFail() {}

    void InitEvent() override;

private:
    SceneObjectBase& CurrentScene() const;
    void SwitchScene();

    Engine::Ref<Engine::Node> SceneTrans;
    std::vector<Engine::Ref<SceneObjectBase>> sceneList;
    int sceneIndex = 0;
};

/// Adds nothing: the level's own components play it.
class GameLevel5001 : public BaseGameMode {};

}  // namespace Kestrune
