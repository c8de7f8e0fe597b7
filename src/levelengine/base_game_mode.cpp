/*
 * Runs what levels have in common: InitView stores the level data, reports the opening, subscribes
 * to the answer event and then starts play through OnGameStart. From then on Update calls OnUpdate
 * until isGameEnd is set. OnGameEnd and OnGameComplete each set a flag that turns repeated calls
 * into nothing, until OnResetLevel clears both.
 */
#include "levelengine/base_game_mode.h"

#include "engine/scene/fields.h"
#include "game/data_save_manager.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {
namespace {

constexpr int kVibrationMilliseconds = 200;

}  // namespace

void BaseGameMode::Load(Engine::Fields& fields) {
    fields.Read("needTimeCount", needTimeCount);
    fields.Read("game3Dobj", game3Dobj);
}

void BaseGameMode::InitView(std::shared_ptr<LevelData> levelData) {
    data_ = std::move(levelData);
    isGameEnd = false;
    GameTrackEventConfig::SendEventByLevel(GameTrackEventConfig::level_open, *data_);
    Subscribe(EventId_ShowAnswer, &BaseGameMode::OnShowAnswer);
    OnGameStart();
}

void BaseGameMode::Update() {
    // A press is still noted after the level has ended, as isGameEnd holds back OnUpdate alone.
    if (Engine::Runtime::Current().PointerPress()) islevelTouch = true;
    if (!isGameEnd) OnUpdate();
}

void BaseGameMode::OnGameEnd() {
    if (std::exchange(isGameEnd, true)) return;
    Publish(EventId_ScreenBlock);
    if (DataSaveManager::Player().openVibrateState == 1) Publish(EventId_Vibrate, kVibrationMilliseconds);
}

void BaseGameMode::OnGameComplete() {
    if (!std::exchange(isComplete_, true)) Publish(EventId_LevelComplete, data_);
}

void BaseGameMode::OnGameFail() {
    Publish(EventId_LevelFail);
}

void BaseGameMode::DestroyView() {
    if (game3Dobj) game3Dobj->Destroy();
}

}  // namespace Kestrune
