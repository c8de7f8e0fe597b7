// The standard level host. It plays the scenes under "Obj_scene" in order, each behind an intro mask, runs
// the clue bar and the shield, and completes the level after the last scene.
//
// Invariant: the shield that a collection raises comes down when the clue lands or its scene is left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levelengine/base_game_mode.h"
#include "levelengine/level_text.h"

namespace Kestrune {

class ClueBar;
class clueItem;
class SceneObjectBase;

class GameLevel4001 : public BaseGameMode {
public:
    GameLevel4001();
    ~GameLevel4001() override;

    // These belong to the one level being played.
    /// The scene entered last; empty outside a level.
    static Engine::Ref<SceneObjectBase>& curActiveScene();
    static std::string& TipsInfo();
    static std::string& AnswerInfo();

    /// The hint frames have been started in this visit to the scene.
    bool isOpenTips = false;

    /// Whether the scenes' words come from the level text file.
    bool IsLaodCfg() const { return isLoadCfg_; }
    bool isLastLevel() const { return curSceneIndex_ >= sceneList_.size(); }

    /// Leaves the current scene for the next, or completes the level after the last.
    void SetScene();
    /// Asks for the pictures that the switch to the next scene will show, if there is one: its intro's mask
    /// and the scene.
    void PrepareNextScene() const;
    /// Jumps to a scene without its set-up or intro.
    void EnterScene(int index, const Payload& param);

    /// Makes room in the bar for a clue that is about to fly.
    void ReserveSlot(int index);
    /// The cell of a slot; empty if none shows it.
    Engine::Ref<Engine::Node> GetTransByIndex(int index) const;
    /// Fills a slot and lowers the shield.
    void UpDateData(int index, Engine::Ref<Engine::Image> img, Engine::Ref<Engine::Text> txt,
                    Engine::Ref<clueItem> item);

    void InitEvent() override;
    void InitView(std::shared_ptr<LevelData> levelData) override;
    void DestroyView() override;
    void OnShowAnswer() override;
    void Load(Engine::Fields& fields) override;

private:
    SceneObjectBase& CurrentScene() const;
    void LoadCfg();
    void GiveSceneItsText();
    void StartFirstScene();
    void SwitchScene();
    void StartIntro();
    Engine::Routine PlayMaskAni();
    Engine::Routine Narrate(Engine::Ref<SceneObjectBase> scene);
    void RefreshItemGrid();
    void Shield(bool raised) { Child("Obj_shield")->SetActive(raised); }

    bool isLoadCfg_ = false;
    LevelText levelText_;
    std::vector<Engine::Ref<SceneObjectBase>> sceneList_;
    std::size_t curSceneIndex_ = 0;
    std::unique_ptr<ClueBar> clueBar_;
    Engine::RoutineHandle intro_;
    /// Of the last narration; a scene without one reuses it. The template gives the first value.
    Engine::Seconds audioTime_{};
};

}  // namespace Kestrune
