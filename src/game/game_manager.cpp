/*
 * Runs the start-up and answers events that concern the whole game. `OnCreate` subscribes the
 * handlers; `InitGame` sets up the UI and asks for the first tables, and `OnTablesLoaded` reads
 * the saves before it starts what depends on them. After that, small handlers turn events into
 * popups, sounds and level results, and leave the work to the managers. The records are saved
 * through one event, both when focus is lost and on quitting.
 */
#include "game/game_manager.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/core/audio_manager.h"
#include "framework/core/config_data.h"
#include "framework/core/global_config.h"
#include "framework/core/playerprefs_data_service.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/core/txt_file_manager.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/safe_area.h"
#include "framework/ui/ui_manager.h"
#include "game/daily_controller.h"
#include "game/data_save_manager.h"
#include "game/vexo_config.h"
#include "services/ads/ad_manager.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {

using namespace Engine;
using GameConfig::ConfigData;

namespace {

// Kept as a service of the runtime. The reference is empty until `OnCreate` has run.
struct TheGameManager {
    Ref<GameManager> instance;
};

std::string SoundPath(std::string_view name) {
    return std::string(GlobalConfig::AudioUrl).append(name);
}

void PushBarePopup(PopupData request) {
    request.needBg = false;
    PushPopup(std::move(request));
}

/// By the stack, since the page itself is still on screen while it slides away.
bool IsInLevel() {
    return std::ranges::any_of(UIManager::instance().UIStack,
                               [](const auto& entry) { return entry.record->ID == UIConfig::kPlayGamePage; });
}

}  // namespace

GameManager::GameManager(Ref<Node> root, Ref<Node> camera)
    : uiRoot(std::move(root)), m_camera(std::move(camera)) {}

Ref<GameManager> GameManager::Instance() {
    return Runtime::Current().Service<TheGameManager>().instance;
}

Ref<IController> GameManager::GetController(ControllerType type) const {
    for (const auto& controller : controlls) {
        if (controller->GetControllerType() == type) return controller.get();
    }
    // Before `InitController` the list is empty, so a lookup made that early ends here with null.
    Log::Error("找不到对应类型的控制器=>{}", type == ControllerType::Level ? "Level" : "DailySigin");
    return nullptr;
}

void GameManager::OnCreate() {
    Runtime::Current().Service<TheGameManager>().instance = this;
    // The handlers registered next belong to this object, so it has to outlast a change of scene.
    GetNode().KeepAcrossScenes();
    RegsiterPubSub();
}

void GameManager::RegsiterPubSub() {
    PubSubManager& bus = PubSubManager::instance();
    bus.Register(EventId_InitGame, this, &GameManager::InitGame);
    bus.Register(EventId_LevelComplete, this, &GameManager::OnLevelComplete);
    bus.Register(EventId_LevelFail, this, &GameManager::OnLevelFail);
    bus.Register(EventId_CoinNotEnough, this, &GameManager::OnShowCoinNotEnough);
    bus.Register(EventId_ChangeBGMState, this, &GameManager::OnChangeBGM);
    bus.Register(EventId_PlayAudio, this, &GameManager::PlayAudio);
    bus.Register(EventId_PlayAudioOnPrefab, this, &GameManager::PlayAudioOnPrefab);
    bus.Register(EventId_StopAudio, this, &GameManager::StopAudio);
    bus.Register(EventId_StopBgAudio, this, &GameManager::StopBgAudio);
    bus.Register(EventId_PlayAudioLoop, this, &GameManager::PlayLoopAudio);
    bus.Register(EventId_ReceiveVexo, this, &GameManager::ReceiveVexo);
    bus.Register(EventId_ShowRate, this, &GameManager::ShowRate);
    bus.Register(EventId_ShowWorldTips, this, &GameManager::ShowWorldTips);
    bus.Register(EventId_PlayAudioByAdressable, this, &GameManager::PlayAudioAdr);
}

void GameManager::UnRegsiterPubSub() const {
    // The handlers were registered with this object as owner, so its id is enough to drop them
    // together.
    PubSubManager::instance().unRegister(Id());
}

void GameManager::Update() {
    AdManager::instance().AdUpDate(DeltaTime());
}

void GameManager::OnFocusChanged(bool hasFocus) {
    // A mobile system may end an app in the background without further notice, so the loss of
    // focus may be the last chance to save.
    if (!hasFocus) Publish(EventId_SaveAllData);
}

void GameManager::OnQuit() {
    Publish(EventId_SaveAllData);
    // There is no next frame to deliver it in.
    PubSubManager::instance().Update();
    // Comes after `Update`, which delivers the save event, so that what the records have just
    // written is included.
    PlayerprefsDataService::SaveDatas();
    if (TxtFileManager::instance().NeedCheck) TxtFileManager::instance().SaveFile();
}

// Start-up.

void GameManager::InitGame() {
    Runtime::Current().targetFrameRate = 60;
    // Has to precede the first `ShowViewAsync`, which needs the layers and the page records.
    UIManager::instance().Init(*uiRoot);
    // The root's launch screen, which looks the same, stays until the page covers it: a page sliding out
    // later must not uncover it.
    UIManager::instance().ShowViewAsync(UIConfig::kLoadingPage, {}, PopupType::None,
                                        {this, [this] {
                                             if (const Ref<Node> launch = uiRoot->Find("Launch"))
                                                 launch->Hide();
                                         }});
    ConfigData::Step1({this, &GameManager::OnTablesLoaded});
}

void GameManager::OnTablesLoaded() {
    // Comes first because the steps below, the daily controller among them, read the saved
    // records.
    DataSaveManager::instance().LoadData();
    AdManager::instance().Init();
    GameTrackEventFactory::Create();
    StartRoutine(VexoConfigData::RequestVexo());
    InitController();
    PreparePanelLayer();
    UIManager::instance().ShowViewAsync(UIConfig::kTopBar);
    OnInitFont();
    AdManager::instance().ShowBanner();
    // Gives the remote request started above three seconds before `CheckVexo` looks at the
    // outcome.
    After(3s, &GameManager::CheckVexo);
}

void GameManager::InitController() {
    auto levels = std::make_unique<LevelController>();
    // The list owns the controller. This second reference is taken before the move and spares the
    // level handlers a search and a cast.
    levelController_ = levels.get();
    controlls.push_back(std::move(levels));
    controlls.push_back(std::make_unique<DailyController>());
    // Runs once the list is complete, so that a controller can find another through
    // `GetController` in its `Init`.
    for (const auto& controller : controlls) controller->Init();
}

void GameManager::PreparePanelLayer() const {
    const Ref<Node> panel = uiRoot->Child("panel");
    const Ref<Canvas> canvas = panel->Add<Canvas>();
    // Without the override the canvas would keep the order of its parent, and the number set next
    // would not count.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 2;
    panel->Add<GraphicRaycaster>();

    // The popup host shows a blurred capture there instead, which must reach past the safe area.
    Node& overlay = *UIManager::instance().uiLayer.panelBlack;
    overlay.Get<Image>()->Destroy();
    // If the safe area ends at 0.95 of the height, the overlay's top anchor becomes 2 - 0.95 =
    // 1.05, past the parent's edge at 1. Without a safe area the anchor is left alone.
    if (const auto safeArea = SafeArea::Instance())
        overlay.anchorMax = {1, 2 - safeArea->GetNode().anchorMax.y};
}

void GameManager::OnInitFont() {
    // The callback runs after the home page has been placed and initialised, so the loading screen
    // is not told to go before there is something to see.
    UIManager::instance().PushView(UIConfig::kHomePage, {}, {this, [] { Publish(EventId_HideLoading); }});
}

// The remote configuration.

void GameManager::CheckVexo() {
    const VexoConfig& vexo = VexoConfig::instance();
    PlayerSaveData& player = DataSaveManager::Player();
    // After a timeout this sets the flag that `ReceiveVexo` would have set, so that the start does
    // not depend on an answer.
    if (vexo.isReceiveTimeOut) player.isChoseLevel = true;
    // Only a player without a stored record takes the configured order; others keep their own.
    if (player.isFirstPlay == 0) player.levelIndex = vexo.data.levelRandomIndex;
}

void GameManager::ReceiveVexo() {
    VexoConfig& vexo = VexoConfig::instance();
    PlayerSaveData& player = DataSaveManager::Player();
    // Only a new player gets the configured coins, so a returning one does not lose a saved
    // balance.
    if (player.isFirstPlay == 0) {
        player.coin = vexo.data.default_coin;
        Publish(EventId_CoinsChange, 0);
    }
    vexo.isReceiveVexo = true;

    const int order = vexo.data.levelRandomIndex;
    // Done before the event below, so that its listeners find the chosen level order in place.
    LevelController::ResetLevelCfg(order);
    player.isChoseLevel = true;
    const ConfigData& tables = ConfigData::instance();
    // Order 1 counts the levels of `game_level`, and any other value those of `game_level2`.
    Publish(EventId_OnResetLevelData, order == 1 ? tables.game_level->Count() : tables.game_level2->Count());
}

// The end of a level, and the popups that anybody may ask for.

void GameManager::OnLevelComplete(const Payload& data) {
    const auto level = data.Or<LevelPtr>();
    // The tracking call below dereferences the level, so a payload without one is logged and goes
    // no further.
    if (!level) return Log::Error("{} came without a level", EventId_LevelComplete);
    GameTrackEventConfig::SendEventByLevel(GameTrackEventConfig::level_win, *level);
    PushBarePopup(PopupData::For("PopupLevelComplete"));
    levelController().OnCompleteLevel(level);
}

void GameManager::OnLevelFail() {
    levelController().OnLevelFail();
    // The popup waits half a second. The player may leave the level in that time, so
    // `DelayShowFail` looks at the stack again.
    After(0.5s, &GameManager::DelayShowFail);
}

void GameManager::DelayShowFail() {
    if (IsInLevel()) PushPopup(PopupData::For("PopupLevelFail"));
}

void GameManager::OnShowCoinNotEnough(const Payload& source) {
    PopupData request = PopupData::For("PopupAddCoins", GlobalConfig::GetText("GET MORE COINS"));
    const auto number = source.As<int>();
    // A source sent as a plain number is cast to the enum, so the popup need not deal with
    // numbers. Any other payload is passed on as it came.
    request.data = number ? static_cast<AddCoinsSource>(*number) : source;
    PushPopup(std::move(request));
}

void GameManager::ShowRate() {
    PushBarePopup(PopupData::For("PopupRate", " "));
}

void GameManager::ShowWorldTips(const Payload& text) {
    UIManager::instance().ShowViewAsync(UIConfig::kWorldTipsPage, text);
}

// Sounds. The audio manager itself refuses to start what is switched off.

void GameManager::OnChangeBGM(bool on) {
    if (on) {
        AudioManager::instance().PlayBgAudio(SoundPath(AudioConfig::BGM));
    } else {
        AudioManager::instance().PauseBgAudio(true);
    }
}

void GameManager::PlayAudio(const std::string& name) {
    AudioManager::instance().PlayAudio(SoundPath(name));
}

void GameManager::PlayLoopAudio(const std::string& name) {
    AudioManager::instance().PlayAudio(SoundPath(name), AudioManager::kEndless);
}

void GameManager::PlayAudioLoop(const AudioConfig::AudioData& data) {
    AudioManager::instance().PlayAudio(SoundPath(data.path), data.loopCount);
}

void GameManager::PlayAudioOnPrefab(const Handle<AudioClip>& clip) {
    // The saved setting is tested here, and the clip is played only if it is 1.
    if (DataSaveManager::Player().openSoundManState == 1) AudioManager::instance().PlayAudio2(clip);
}

void GameManager::StopAudio(const Payload& /*unread*/) {
    // The request is passed on only while sound is switched on. What the event carries is ignored.
    if (AudioManager::instance().Sound()) AudioManager::instance().StopAudio();
}

void GameManager::StopBgAudio(const Payload& /*unread*/) {
    if (AudioManager::instance().Music()) AudioManager::instance().StopBgAudio();
}

}  // namespace Kestrune
