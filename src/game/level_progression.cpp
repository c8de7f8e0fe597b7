// What play does to the level model and to the level save record.
#include <algorithm>
#include <cstdint>

#include "framework/core/pub_sub_manager.h"
#include "framework/core/utils.h"
#include "game/data_save_manager.h"
#include "game/level_controller.h"

namespace Kestrune {
namespace {

constexpr int kMaxBoxes = 99;
constexpr int kMaxMedals = 10;
constexpr int kAdvertsToUnlockAll = 3;

LevelSaveData& Saved() {
    return DataSaveManager::Levels();
}

/// Adds the entry, as locked, if there is none.
int& StoredState(const LevelData& level) {
    return Saved().completeIds[level.PackKey()][level.SaveKey()];
}

void SetAndStore(LevelData& level, LevelState state) {
    level.levelState = state;
    StoredState(level) = static_cast<int>(state);
}

bool IsTemporary(const LevelData& level) {
    return std::ranges::count(Saved().tempUnlockIds, level.SaveKey()) > 0;
}

/// The relock leaves this level open.
void MakeLasting(const LevelData& level) {
    std::erase(Saved().tempUnlockIds, level.SaveKey());
}

// The sum is made in 64 bits, so no `delta` can overflow it before the clamp. With a `max` of 99,
// 97 + 5 gives 99 and 2 - 5 gives 0.
int AddWithin(int value, int delta, int max) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + delta, 0, max));
}

}  // namespace

void LevelController::OnSetPackData(const Payload& data) {
    currentPack_ = data.Or<PackPtr>();
}

void LevelController::OnSetLevelData(const Payload& data) {
    Choose(data.Or<LevelPtr>());
}

// Keeps flag and pointer in step: the flag is true only with a level, which OnResetData depends
// on.
void LevelController::Choose(LevelPtr level) {
    currentLevel_ = std::move(level);
    isLevelChosen_ = currentLevel_ != nullptr;
}

void LevelController::OnCompleteLevel(const LevelPtr& data) {
    // This test reads the model and the next one the save record. Both must run before SetAndStore
    // makes them equal to Complete, so that a replay raises neither count.
    if (data->levelState != LevelState::Complete) ++Saved().completeLevelCount;
    if (StoredState(*data) != static_cast<int>(LevelState::Complete)) {
        if (const PackPtr pack = FindPack(data->packId_)) ++pack->completeLevelCount;
        data->isFirstFinish = true;
    }
    SetAndStore(*data, LevelState::Complete);
    data->ResetHp();
    ++playedCount_;
    MakeLasting(*data);
    // Comes last because it also asks for the save. It goes on from the current level, not from
    // `data`.
    UnlockNextLevel();
}

void LevelController::OnLevelFail() {
    ++playedCount_;
    // Only an unplayed level is marked, so failing a replay does not take away a completion.
    if (CurrentLevel().levelState == LevelState::UnPlay) SetAndStore(CurrentLevel(), LevelState::UnComplete);
    Publish(EventId_SaveAllData);
}

void LevelController::OnSkipLevel(const LevelPtr& level) {
    level->ResetHp();
    if (level->levelState == LevelState::UnPlay) level->levelState = LevelState::UnComplete;
    // A completed level stays complete in the save when it is skipped.
    if (level->levelState != LevelState::Complete)
        StoredState(*level) = static_cast<int>(LevelState::UnComplete);
    UnlockNextLevel();
}

void LevelController::UnlockNextLevel() {
    LevelPtr next = NextLevelOfPack();
    // At the last pack NextPack is null, IsPackUnlock answers false, and `next` stays null.
    if (!next && IsPackUnlock(NextPack())) next = FirstLevelOf(NextPack());
    // A level that is already open or played keeps its state.
    if (next && next->levelState == LevelState::Locked) {
        SetAndStore(*next, LevelState::UnPlay);
        MakeLasting(*next);
    }
    // Published even when nothing was unlocked, since completing and skipping a level leave their
    // saving to this line.
    Publish(EventId_SaveAllData);
}

void LevelController::StartNextLevel() {
    LevelPtr next = NextLevelOfPack();
    if (!next) {
        // The last pack starts over.
        if (FirstLevelOf(NextPack())) currentPack_ = NextPack();
        // From the last level of a pack this is the first level of the following pack, or of the
        // same pack when no following one has levels.
        next = FirstLevelOf(currentPack_);
    }
    Choose(std::move(next));

    LevelData& level = CurrentLevel();
    if (level.levelState == LevelState::Locked) level.levelState = LevelState::UnPlay;
    // Adds a state only where none is stored, so replaying a level keeps its earlier result.
    Saved().completeIds[level.PackKey()].try_emplace(level.SaveKey(), static_cast<int>(LevelState::UnPlay));
    // Read after the step from Locked to UnPlay above, so a level opened just now counts as a
    // first play; CanGoNextLevel depends on it.
    level.isFirsPlay = level.levelState == LevelState::UnPlay;
    Publish(EventId_LoadNewLevel, currentLevel_);
    Publish(EventId_SaveAllData);
}

void LevelController::LoadLevelById(int id) {
    // An unknown id falls back to the current level, which is then loaded again and counts as
    // chosen.
    LevelPtr wanted = currentLevel_;
    for (const LevelPtr& level : AllLevels()) {
        if (level->Cfg().id != id) continue;
        currentPack_ = FindPack(level->packId_);
        wanted = level;
    }
    Choose(std::move(wanted));
    Publish(EventId_LoadNewLevel, currentLevel_);
}

void LevelController::UnlockAllLevel() {
    Saved().tempUnlockIds.clear();
    for (const LevelPtr& level : AllLevels()) {
        // Levels that were open before are not listed, so the later relock passes them by.
        if (level->levelState != LevelState::Locked) continue;
        SetAndStore(*level, LevelState::UnPlay);
        if (!IsTemporary(*level)) Saved().tempUnlockIds.push_back(level->SaveKey());
    }
    // Must follow the loop: it turns Locked into UnPlay, and the loop would then find nothing to
    // store or list.
    OpenEveryLevel();

    PlayerSaveData& player = DataSaveManager::Player();
    player.levelAdCount = kAdvertsToUnlockAll;
    player.lastUnlockTime = Utils::GetSystemTime();
    Publish(EventId_SaveAllData);
}

void LevelController::UnlockOneLevel(const LevelPtr& level) {
    if (level->levelState == LevelState::Locked) SetStateInCurrentPack(*level, LevelState::UnPlay);
    MakeLasting(*level);
    Publish(EventId_SaveAllData);
}

void LevelController::ChecklockTime() {
    PlayerSaveData& player = DataSaveManager::Player();
    if (player.lastUnlockTime.empty() || Saved().tempUnlockIds.empty()) return;
    // A difference below one day keeps the temporary levels open.
    if (Utils::DateDiff(player.lastUnlockTime, Utils::GetSystemDay()) < 1) return;

    for (const LevelPtr& level : GetLevelList(currentPack_)) {
        if (IsTemporary(*level)) LockLevel(*level);
    }
    // Cleared only after the loop, which asks IsTemporary about each level.
    Saved().tempUnlockIds.clear();
    player.levelAdCount = 0;
}

void LevelController::LockLevel(LevelData& data) const {
    SetStateInCurrentPack(data, LevelState::Locked);
    Publish(EventId_SaveAllData);
}

void LevelController::SetStateInCurrentPack(LevelData& level, LevelState state) const {
    level.levelState = state;
    const auto states = Saved().completeIds.find(CurrentPack().SaveKey());
    if (states != Saved().completeIds.end()) states->second[level.SaveKey()] = static_cast<int>(state);
}

void LevelController::OnLevelHpChange(int delta) {
    if (!currentLevel_) return;
    // The result stays within 0 and `kMaxHp`: 1 with a `delta` of -3 gives 0, which publishes the
    // failure.
    currentLevel_->SetHp(AddWithin(currentLevel_->hp, delta, LevelData::kMaxHp));
    if (currentLevel_->hp == 0) Publish(EventId_LevelFail);
    // Stored under the level's `Id`, unlike progress, which goes by pack and `cfgIndex`.
    Saved().levelHps[std::to_string(currentLevel_->Id)] = currentLevel_->hp;
}

void LevelController::OnBoxChange(int delta) {
    Saved().boxCount = AddWithin(Saved().boxCount, delta, kMaxBoxes);
    // A single box is what the medals are traded for.
    if (delta == 1) Saved().medalCount = 0;
    Publish(EventId_SaveAllData);
}

void LevelController::OnMedalChange(int delta) {
    Saved().medalCount = AddWithin(Saved().medalCount, delta, kMaxMedals);
    // Only a gain asks for a save; a loss changes the record in memory and waits for the next one.
    if (delta > 0) Publish(EventId_SaveAllData);
}

}  // namespace Kestrune
