// The model of packs and levels: its build, its order, and what can be asked of it.
#include "game/level_controller.h"

#include <algorithm>
#include <map>
#include <utility>

#include "framework/core/config_data.h"
#include "framework/core/pub_sub_manager.h"
#include "game/data_save_manager.h"
#include "game/vexo_config.h"

namespace Kestrune {

using GameConfig::ConfigData;
using GameConfig::LevelRow;

namespace {

// The only pack that a new save record is seeded for; RestoreProgress adds the others as it meets
// them.
constexpr const char* kFirstPackKey = "10001";

GameConfig::Game_LevelCfgReader& LevelTable() {
    return *ConfigData::instance().game_level;
}

/// Position by position, leaving the main rows their `info`. A level takes its own countdown along: its time
/// is found among the main rows by its place in the main order, so that it is right after any earlier
/// rewrite, and the two variant tables without times need none.
template <class Table>
void CopyOverLevelTable(const std::shared_ptr<Table>& source) {
    // ResetLevelCfg catches this, so a missing table costs an error line and leaves the order as
    // it was.
    if (!source || !ConfigData::instance().game_level) throw Engine::Error("the level tables are not loaded");
    // Collected in full before the first row is written, since the loop below replaces the very
    // rows that the times come from. If a pack and `cfgIndex` occur twice, the first row's time
    // counts.
    std::map<std::pair<int, int>, int> timeOfLevel;
    for (const auto& row : LevelTable().configDataAdapter)
        timeOfLevel.emplace(std::pair(row.packId, row.cfgIndex), row.time);
    // The shorter table sets the limit: 8 source rows over 10 main rows rewrite rows 0 to 7 and
    // leave 8 and 9 alone.
    for (int i = 0; i < std::min(source->Count(), LevelTable().Count()); ++i) {
        GameConfig::Game_LevelCfg& row = LevelTable().GetByIndex(i);
        // Assigning through the `LevelRow` part is what spares the fields that only the main row
        // has.
        static_cast<LevelRow&>(row) = source->GetByIndex(i);
        // If a level stood in row 0 with time 60 and the source puts it in row 2, row 2 gets 60. A
        // level that the main table did not hold keeps the time of its source row.
        const auto time = timeOfLevel.find({row.packId, row.cfgIndex});
        if (time != timeOfLevel.end()) row.time = time->second;
    }
}

// With a `rowCount` of 3 this stores "0" as UnPlay and "1" and "2" as Locked.
void SeedProgress(int rowCount) {
    auto& states = DataSaveManager::Levels().completeIds[kFirstPackKey];
    for (int i = 0; i < rowCount; ++i) {
        states[std::to_string(i)] = static_cast<int>(i == 0 ? LevelState::UnPlay : LevelState::Locked);
    }
}

}  // namespace

void LevelController::Init() {
    // The order comes first: the build reads each level's progress by the row that it finds.
    const PlayerSaveData& player = DataSaveManager::Player();
    // While `isFirstPlay` is nonzero the stored order is applied again; otherwise the one in
    // VexoConfig is applied and becomes the stored one.
    ResetLevelCfg(player.isFirstPlay != 0 ? player.levelIndex : VexoConfig::instance().data.levelRandomIndex);
    OnResetData(LevelTable().Count());
    Subscribe();
    // Has to follow the build: it walks the current pack, and OpenEveryLevel would open again
    // whatever was locked before it.
    ChecklockTime();
}

void LevelController::Subscribe() {
    PubSubManager& bus = PubSubManager::instance();
    bus.Register(EventId_PlayPackData, this, &LevelController::OnSetPackData);
    bus.Register(EventId_PlayLevelData, this, &LevelController::OnSetLevelData);
    bus.Register(EventId_LevelHpChange, this, &LevelController::OnLevelHpChange);
    bus.Register(EventId_StartNextLevel, this, &LevelController::StartNextLevel);
    bus.Register(EventId_SkipLevel, this, &LevelController::OnSkipLevel);
    bus.Register(EventId_BoxChange, this, &LevelController::OnBoxChange);
    bus.Register(EventId_MedalCountChange, this, &LevelController::OnMedalChange);
    bus.Register(EventId_LoadLevelById, this, &LevelController::LoadLevelById);
    bus.Register(EventId_UnlockAllLevel, this, &LevelController::UnlockAllLevel);
    bus.Register(EventId_AdShowTips, this, &LevelController::OnCheckTips);
    bus.Register(EventId_AdShowAnswer, this, &LevelController::OnCheckAnswer);
    bus.Register(EventId_UnlockOneLevel, this, &LevelController::UnlockOneLevel);
    bus.Register(EventId_OnResetLevelData, this, &LevelController::OnResetData);
}

void LevelController::ResetLevelCfg(int index) {
    try {
        const ConfigData& tables = ConfigData::instance();
        if (index == 2) CopyOverLevelTable(tables.game_level2);
        if (index == 3) CopyOverLevelTable(tables.game_level3);
        if (index == 4) CopyOverLevelTable(tables.game_level4);
        // Reached only when no copy threw, so after a failure the save still names the earlier
        // order.
        DataSaveManager::Player().levelIndex = index;
    } catch (const std::exception& failure) {
        Engine::Log::Error("{}", failure.what());
    }
}

void LevelController::OnResetData(int count) {
    // The count may come from the bus, so it is held to the table: with 30 rows, 50 becomes 30 and
    // -1 becomes 0.
    Build(std::clamp(count, 0, LevelTable().Count()));
    // Needed after every build, because RestoreProgress brings Locked states back from the save.
    OpenEveryLevel();
    // Choose sets this flag only along with a level, so `currentLevel_` can be dereferenced here.
    if (isLevelChosen_) {
        currentPack_ = FindPack(currentLevel_->packId_);
    } else {
        SelectFirstUnplayed();
    }
}

void LevelController::Build(int rowCount) {
    // Must come before the packs are filled: RestoreProgress adds entries, after which the record
    // would no longer count as new.
    if (DataSaveManager::Levels().completeIds.empty()) SeedProgress(rowCount);

    // Taken before the map is cleared, since AllLevels reads the lists from it.
    const LevelList oldLevels = AllLevels();
    std::vector<PackPtr> packs;
    levelsOfPack_.clear();
    for (const auto& row : ConfigData::instance().game_pack->configDataAdapter) {
        // FindPack searches `packs_`, which holds the previous build until the end of this method;
        // that is why the new list grows in a local variable. Reusing the object keeps a held
        // `PackPtr` valid.
        PackPtr pack = FindPack(row.id);
        if (!pack) pack = std::make_shared<PackData>(row.id);
        pack->index = static_cast<int>(packs.size());
        FillPack(pack, rowCount, oldLevels);
        packs.push_back(std::move(pack));
    }
    packs_ = std::move(packs);
}

void LevelController::FillPack(const PackPtr& pack, int rowCount, const LevelList& oldLevels) {
    LevelList levels;
    for (int index = 0; index < rowCount; ++index) {
        // Rows of one pack need not be adjacent. For rows of packs A, B, A, the levels of A get
        // table positions 0 and 2 but pack positions 0 and 1.
        if (LevelTable().GetByIndex(index).packId != pack->Id) continue;
        levels.push_back(LevelForRow(index, oldLevels));
        levels.back()->packIndex = static_cast<int>(levels.size()) - 1;
    }
    pack->levelCount = static_cast<int>(levels.size());
    // Relies on `levelCount` and each `packIndex` being set already, and must run before the list
    // is moved away.
    RestoreProgress(*pack, levels);
    // No empty list is ever stored, which lets FirstLevelOf take `front()` unchecked.
    if (!levels.empty()) levelsOfPack_[pack] = std::move(levels);
}

LevelPtr LevelController::LevelForRow(int index, const LevelList& oldLevels) const {
    const LevelRow& row = LevelTable().GetByIndex(index);
    // Matched by the pair that progress is stored under, as the position in the table changes with
    // the order.
    const auto old = std::ranges::find_if(oldLevels, [&](const LevelPtr& each) {
        return each->packId_ == row.packId && each->cfgIndex_ == row.cfgIndex;
    });
    LevelPtr level = old != oldLevels.end() ? *old : std::make_shared<LevelData>(index);
    // Only the level being played has anything to keep that the save record does not hold.
    if (!isLevelChosen_ || level != currentLevel_) *level = LevelData(index);
    // Set for the kept level too, whose row may have moved. The constructor fills in only the
    // position, so the others need their pack and `cfgIndex` from here.
    level->index_ = index;
    level->packId_ = row.packId;
    level->cfgIndex_ = row.cfgIndex;
    level->Init(row.id);
    return level;
}

void LevelController::RestoreProgress(PackData& pack, const LevelList& levels) {
    pack.completeLevelCount = 0;
    if (levels.empty()) return;

    auto& stored = DataSaveManager::Levels().completeIds;
    // Does nothing when the pack already has a record; otherwise it creates one, so that `at`
    // below cannot throw.
    stored.insert({pack.SaveKey(), {{levels.front()->SaveKey(), static_cast<int>(LevelState::Locked)}}});
    const auto& states = stored.at(pack.SaveKey());

    // Ends one past the last level played, whatever gaps lie before it: Complete, Locked,
    // UnComplete, Locked gives 3, and a completed count of 2.
    int next = 0;
    for (const LevelPtr& level : levels) {
        const auto state = states.find(level->SaveKey());
        // Without a stored state the level keeps the one it has, which is Locked for a freshly
        // reset level.
        if (state == states.end()) continue;
        level->levelState = static_cast<LevelState>(state->second);
        if (level->levelState == LevelState::UnComplete || level->levelState == LevelState::Complete) {
            ++pack.completeLevelCount;
            next = level->packIndex + 1;
        }
    }
    // With nothing played this opens the first level; with the last level played `next` equals
    // `levelCount` and nothing is opened. Only the model changes, not the save record.
    if (next < pack.levelCount) {
        levels[next]->levelState = LevelState::UnPlay;
        levels[next]->isFirstFinish = true;
    }
}

void LevelController::OpenEveryLevel() {
    // Packs unlock against this count.
    DataSaveManager::Levels().completeLevelCount = LevelTable().Count();
    // Opens them in memory alone; the stored states stay as they are.
    for (const LevelPtr& level : AllLevels()) {
        if (level->levelState == LevelState::Locked) level->levelState = LevelState::UnPlay;
    }
}

// Leaves `isLevelChosen_` false, so the next rebuild selects afresh. When no level is UnPlay, the
// first of the pack stands.
void LevelController::SelectFirstUnplayed() {
    currentPack_ = packs_.empty() ? nullptr : packs_.front();
    currentLevel_ = FirstLevelOf(currentPack_);
    if (!currentLevel_) return;
    const LevelList& levels = GetLevelList(currentPack_);
    const auto unplayed = std::ranges::find(levels, LevelState::UnPlay, &LevelData::levelState);
    if (unplayed != levels.end()) currentLevel_ = *unplayed;
}

// The reference points into the map that Build clears, so it must not be kept across a rebuild.
const LevelController::LevelList& LevelController::GetLevelList(const PackPtr& data) const {
    if (const auto found = levelsOfPack_.find(data); found != levelsOfPack_.end()) return found->second;
    Engine::Log::Error("错误，没有这个关卡数据.");
    static const LevelList kNone;
    return kNone;
}

// A null pack counts as locked, which lets callers pass the result of NextPack unchecked.
bool LevelController::IsPackUnlock(const PackPtr& data) const {
    return data && DataSaveManager::Levels().completeLevelCount >= data->Cfg().unlockCount;
}

// Stricter than `completeLevelCount`, which a build also raises for UnComplete levels: Complete,
// UnComplete, UnPlay gives 1 here and 2 there.
int LevelController::GetUnlockCount(const PackPtr& data) const {
    return static_cast<int>(
        std::ranges::count(GetLevelList(data), LevelState::Complete, &LevelData::levelState));
}

bool LevelController::IsPackComplete(const PackPtr& data) const {
    return data && GetUnlockCount(data) >= data->Cfg().unlockCount;
}

// A further level in the same pack settles the answer before the next pack's lock is looked at.
// After the last pack the result is false with `nextPackLocked` false as well, so a caller can
// tell the end from a lock.
bool LevelController::CanGoNextLevel(bool& nextPackLocked) const {
    if (!CurrentLevel().isFirsPlay) return false;
    nextPackLocked = false;
    if (NextLevelOfPack()) return true;
    const PackPtr next = NextPack();
    if (!next) return false;
    nextPackLocked = !IsPackUnlock(next);
    return !nextPackLocked;
}

bool LevelController::CanShowRate() const {
    return !DataSaveManager::Player().isShowRate &&
           DataSaveManager::Levels().completeLevelCount >= VexoConfig::instance().data.rate_show;
}

PackData& LevelController::CurrentPack() const {
    if (!currentPack_) throw Engine::Error("there is no current pack");
    return *currentPack_;
}

LevelData& LevelController::CurrentLevel() const {
    if (!currentLevel_) throw Engine::Error("there is no current level");
    return *currentLevel_;
}

LevelController::LevelList LevelController::AllLevels() const {
    LevelList all;
    for (const PackPtr& pack : packs_) {
        // GetLevelList would write an error line for a pack without levels.
        if (pack->levelCount == 0) continue;
        const LevelList& levels = GetLevelList(pack);
        all.insert(all.end(), levels.begin(), levels.end());
    }
    return all;
}

PackPtr LevelController::FindPack(int id) const {
    const auto found = std::ranges::find(packs_, id, &PackData::Id);
    return found != packs_.end() ? *found : nullptr;
}

LevelPtr LevelController::NextLevelOfPack() const {
    // In a pack of 5 levels, position 4 gives 5, which is not below `levelCount`, so the result is
    // null.
    const int next = CurrentLevel().packIndex + 1;
    return next < CurrentPack().levelCount ? GetLevelList(currentPack_).at(next) : nullptr;
}

PackPtr LevelController::NextPack() const {
    // Works because Build keeps each pack's `index` equal to its position in `packs_`.
    const int next = CurrentPack().index + 1;
    return next < std::ssize(packs_) ? packs_[next] : nullptr;
}

LevelPtr LevelController::FirstLevelOf(const PackPtr& pack) const {
    // Searches the map directly, so that a null or empty pack yields null without the error line
    // of GetLevelList.
    const auto found = levelsOfPack_.find(pack);
    return found != levelsOfPack_.end() ? found->second.front() : nullptr;
}

}  // namespace Kestrune
