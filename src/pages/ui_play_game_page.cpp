/*
 * Loads a level's layout, runs its clocks and clears it away again. InitView starts the load,
 * whether the page opens, restarts or moves on to another level: it drops the old level, and
 * OnLoadLevel asks for the new one, which OnTemplateLoaded builds or OnLoadFailed gives up on.
 * Because loading is asynchronous, loadNumber_ tells a current result from an outdated one, and
 * hasLeft_ keeps restarts, level changes and popups from happening after Close.
 */
#include "pages/ui_play_game_page.h"

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/global_config.h"
#include "framework/core/localize_utils.h"
#include "framework/core/utils.h"
#include "framework/ui/popup_data.h"
#include "game/data_save_manager.h"
#include "levelengine/base_game_mode.h"
#include "pages/page_tools.h"
#include "pages/ui_top_bar.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {

using namespace Engine;
using AdrRes::AdrResManager;

namespace {

/// On the countdown until the level says how long it gets.
constexpr Seconds kTimeTotal = 300s;

/// A level that has not been finished yet goes on with the hit points it had left.
void SettleHp(LevelData& level) {
    if (level.levelState != LevelState::UnPlay) return RefillHp(level);
    auto& stored = DataSaveManager::Levels().levelHps;
    // A stored value is kept, and kMaxHp is added for a level without one: a level left with 2
    // points opens with 2, a new one with the maximum.
    level.SetHp(stored.try_emplace(std::to_string(level.Id), LevelData::kMaxHp).first->second);
}

}  // namespace

REGISTER_COMPONENT(UIPlayGamePage);

void UIPlayGamePage::InitEvent() {
    topObj = Child("TopCenter");
    bottomObj = Child("BottomCenter");
    gameContainer = Child("GameContainer");
    rankTmp = topObj->Get<Text>("RankTMP");
    levelTmp = topObj->Get<Text>("LevelTMP");
    timeObj = topObj->Child("TimeCount");
    timeText = timeObj->Get<Text>("TimeCountTMP");
    // The payload false tells the popup that the player asked for time; Update publishes true when
    // the clock has run out.
    timeObj->Get<AButton>("BtnTime")->SetClickCallback(this, [] { Publish(EventId_TimeNotEnough, false); });
    InitButtons();

    SubscribeToClockEvents();
    Subscribe(EventId_CloseTopAndBom, [this](bool isShown) {
        topObj->SetActive(isShown);
        bottomObj->SetActive(isShown);
    });
    Subscribe(EventId_HideUI, [this] { bottomObj->Hide(); });
    Subscribe(EventId_SetTittle, [this](const std::string& title) { levelTmp->SetText(title); });
    Subscribe(EventId_RefreshCurrentGame, &UIPlayGamePage::Restart);
    Subscribe(EventId_LoadNewLevel, &UIPlayGamePage::LoadNewLevel);
    Subscribe(EventId_LevelComplete, &UIPlayGamePage::PrepareNextOpening);
}

void UIPlayGamePage::Preload(Callback<> cb) {
    UIBase::Preload(std::move(cb));
    hasLeft_ = false;
    if (const auto level = Data().Or<LevelPtr>()) SettleHp(*level);
    PreloadComplete();
}

void UIPlayGamePage::InitView() {
    Publish(EventId_ScreenBlock);
    // Read before DropLevel, which clears levelInstance_: an arrival counts as Next when
    // LoadNewLevel has set isNext and a level is still standing.
    const bool followsLevel = levelInstance_ && std::exchange(isNext, false);
    DropLevel();
    OnLoadLevel(followsLevel ? Arrival::Next : Arrival::Normal);
}

void UIPlayGamePage::Close() {
    hasLeft_ = true;
    DropLevel();
    UIBase::Close();
}

void UIPlayGamePage::Restart() {
    if (!hasLeft_) InitView();
}

void UIPlayGamePage::LoadNewLevel(const LevelPtr& level) {
    if (hasLeft_) return;
    isNext = true;
    UiData->Data = level;
    InitView();
}

// Releasing the template also makes the next load wait a frame, in which the old level's last events (it
// stops the music) are delivered before the new one starts.
void UIPlayGamePage::DropLevel() {
    isGameReady = false;
    // Outdates a load still on its way: if number 7 is pending and this makes it 8, the callback
    // for 7 finds a mismatch and builds nothing.
    ++loadNumber_;
    if (levelInstance_) std::exchange(levelInstance_, nullptr)->Destroy();
    AdrResManager::Release(std::exchange(lastLevelPath, {}));
}

void UIPlayGamePage::OnLoadLevel(Arrival arrival) {
    const auto level = Data().Or<LevelPtr>(Progression().CurrentLevelData());
    if (!level) return OnLoadFailed();
    UiData->Data = level;
    Publish(EventId_SetTopBarReturnState, UITopBar::PageState::PlayGame);
    rankTmp->SetText(GlobalConfig::GetText("Rank ") +
                     std::to_string(Progression().CurrentPackData()->index + 1));
    levelTmp->SetText(LocalizeUtils::GetLocalizeText(level->Cfg().des));

    const std::string key = UIConfig::LayoutKey("Levels/Level" + level->Cfg().prefabPath);
    const int number = loadNumber_;
    const auto onLoaded = [this, key, number, level, arrival](const Handle<Template>& layout) {
        // An outdated template is released at once. A current one is noted in lastLevelPath before
        // it is used, so DropLevel can release it even if building the level throws.
        if (number != loadNumber_) return AdrResManager::Release(key);
        lastLevelPath = key;
        OnTemplateLoaded(*layout, level, arrival);
    };
    const auto onFailed = [this, number] {
        if (number == loadNumber_) OnLoadFailed();
    };
    AdrResManager::LoadAssetAsync<Template>(key, this, onLoaded, {this, onFailed});
}

void UIPlayGamePage::OnTemplateLoaded(const Template& layout, const LevelPtr& level, Arrival arrival) {
    try {
        // The instance is stored before its game mode is set up, so when that throws, OnLoadFailed
        // can still destroy the half-built level; the exception then goes on to the caller.
        levelInstance_ = layout.Instantiate(gameContainer);
        const auto gameMode = levelInstance_->Get<BaseGameMode>();
        gameMode->InitView(level);
        needTime = gameMode->needTimeCount;
    } catch (const std::exception&) {
        OnLoadFailed();
        throw;
    }
    timeObj->SetActive(needTime);
    comingMask_.clear();
    timeCount = kTimeTotal;
    if (arrival == Arrival::Next) levelInstance_->SetLocalPosition({0, levelInstance_->LocalPosition().y});
    Publish(EventId_GameLevelLoadComplete);
    Publish(EventId_ScreenUnblock);
    // Update stands still until this is set, so time spent loading counts neither as play nor
    // against the countdown.
    isGameReady = true;
    OnRefreshBtnState();
}

// Every level opens under a mask that hides its first scene, and the mask is all that the opening's first
// frame shows; drawn last a level ago, its picture has long been let go of.
void UIPlayGamePage::PrepareNextOpening() {
    const Ref<Node> mask = levelInstance_ ? levelInstance_->FindDescendant("Obj_mask") : nullptr;
    const Ref<Image> image = mask ? mask->TryGet<Image>() : nullptr;
    if (!image || !image->sprite) return;
    // This handle outlives the finished level and is held until OnTemplateLoaded has the next one
    // in place.
    comingMask_ = {image->sprite};
    PrepareToDraw(comingMask_);
}

// What went wrong is in the log; the player only learns that this level is out of reach.
void UIPlayGamePage::OnLoadFailed() {
    DropLevel();
    Publish(EventId_ScreenUnblock);
    if (hasLeft_) return;
    Publish(EventId_TopBarReturn);
    Publish(EventId_ShowWorldTips, std::string("This level could not be opened."));
}

void UIPlayGamePage::SubscribeToClockEvents() {
    Subscribe(EventId_StartGameTimeCount, [this](int seconds) {
        timeCount = Seconds{seconds};
        canTimeCount = true;
    });
    Subscribe(EventId_PauseGameTimeCount, [this] { canTimeCount = false; });
    Subscribe(EventId_ContinueTimeCount, [this] { canTimeCount = true; });
    Subscribe(EventId_TimeAdd, [this](int seconds) { timeCount += Seconds{seconds}; });
    Subscribe(EventId_TimeNotEnough, &UIPlayGamePage::OnTimeNotEnough);
    Subscribe(EventId_GameLevelLoadComplete, [this] { canCounterLevelTime = true; });
    Subscribe(EvenetId_StopRecordLevelTime, &UIPlayGamePage::SendLevelTime);
}

void UIPlayGamePage::Update() {
    if (!isGameReady || hasLeft_) return;
    // Play time goes on while the countdown is paused, and in levels without one.
    if (canCounterLevelTime) levelPlayTime += DeltaTime();
    if (!needTime || !canTimeCount) return;

    timeCount -= DeltaTime();
    timeText->SetText(Utils::SecondToMin(timeCount.count()));
    if (timeCount > 0s) return;
    // Stopped before the event goes out, so that running out is reported once and not again on the
    // frames after.
    canTimeCount = false;
    Publish(EventId_TimeNotEnough, true);
}

void UIPlayGamePage::OnTimeNotEnough(bool hasRunOut) {
    if (hasLeft_) return;
    PopupData request = PopupData::For("PopupAddTime", "", CurrentLevel().Cfg().tipsInfo);
    request.needBg = false;
    request.data = hasRunOut;
    PushPopup(std::move(request));
}

void UIPlayGamePage::SendLevelTime() {
    TrackProperties properties = GameTrackEventConfig::LevelProperties(CurrentLevel());
    // Whole seconds are sent, with the fraction cut off: 12.9 becomes 12. The count then goes back
    // to zero and waits for the next loaded level.
    properties.push_back({"duration", static_cast<int>(levelPlayTime.count())});
    GameTrackEvent::TrackEvent(GameTrackEventConfig::level_time, properties);
    levelPlayTime = {};
    canCounterLevelTime = false;
}

void UIPlayGamePage::PlayHpToMaxAni() {
    for (const Ref<Rig>& heart : hearts_) {
        heart->ClearTracks();
        heart->SetToSetupPose();
    }
}

void UIPlayGamePage::PlayAni() {
    // Has to be read before EventId_LevelHpChange goes out. With 3 points left the heart at index
    // 2 plays; with 0 the -1 turns into a huge unsigned value, which the bounds test rejects.
    const auto lost = static_cast<std::size_t>(CurrentLevel().hp - 1);
    if (lost < hearts_.size()) hearts_[lost]->Play("animation2");
    Publish(EventId_LevelHpChange, -1);
}

}  // namespace Kestrune
