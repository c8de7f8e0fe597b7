// Brings the game up, keeps its controllers, and answers the events that belong to no page: sounds, the end
// of a level, the arrival of the remote configuration, and leaving the game.
//
//     GameManager::Instance()->levelController().CurrentLevelData()
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/node.h"
#include "framework/core/audio_config.h"
#include "framework/core/localize_utils.h"
#include "game/level_controller.h"

namespace Kestrune {

class GameManager final : public Engine::Component {
public:
    GameManager(Engine::Ref<Engine::Node> root, Engine::Ref<Engine::Node> camera);

    /// Empty before the launch scene.
    static Engine::Ref<GameManager> Instance();
    static LocalizeUtils::Language curLanguage() { return Locale::instance().curLanguage; }
    static Engine::FontWeight curFont() { return Locale::instance().curFont; }

    const Engine::Ref<Engine::Node>& UIRoot() const { return uiRoot; }
    const Engine::Ref<Engine::Node>& UICamera() const { return m_camera; }
    /// Throws until the start-up has made it.
    LevelController& levelController() const { return *levelController_; }
    /// Empty, and an error line, when there is none of that type.
    Engine::Ref<IController> GetController(ControllerType type) const;

    static void PlayAudioLoop(const AudioConfig::AudioData& data);

private:
    void OnCreate() override;
    void Update() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnQuit() override;
    void OnDestroy() override { UnRegsiterPubSub(); }

    void RegsiterPubSub();
    void UnRegsiterPubSub() const;

    // Start-up.
    void InitGame();
    void OnTablesLoaded();
    void InitController();
    void PreparePanelLayer() const;
    void OnInitFont();
    void CheckVexo();

    // Handlers of the bus.
    void OnLevelComplete(const Payload& data);
    void OnLevelFail();
    void DelayShowFail();
    void OnShowCoinNotEnough(const Payload& source);
    void ShowRate();
    void ShowWorldTips(const Payload& text);
    void ReceiveVexo();
    void OnChangeBGM(bool on);
    void PlayAudio(const std::string& name);
    void PlayAudioAdr(const std::string& name) { PlayAudio(name); }
    void PlayAudioOnPrefab(const Engine::Handle<Engine::AudioClip>& clip);
    void PlayLoopAudio(const std::string& name);
    void StopAudio(const Payload& unread);
    void StopBgAudio(const Payload& unread);

    Engine::Ref<Engine::Node> uiRoot;
    Engine::Ref<Engine::Node> m_camera;
    std::vector<std::unique_ptr<IController>> controlls;
    Engine::Ref<LevelController> levelController_;
};

}  // namespace Kestrune
