// The packs and their levels: which is being played, what is open, and how play changes that.
//
// Invariants: progress is stored by pack and `cfgIndex`, so it follows a level through any order. A rebuild
// moves the same `LevelData` objects to their new places, so one that a page holds goes on meaning the same
// level, and a level that the player has chosen stays current.
#pragma once

#include <map>
#include <vector>

#include "framework/core/payload.h"
#include "game/controller.h"
#include "game/level_data.h"

namespace Kestrune {

class LevelController final : public IController {
public:
    using LevelList = std::vector<LevelPtr>;

    void Init() override;
    ControllerType GetControllerType() const override { return ControllerType::Level; }

    /// Overwrites the main level table with order 2, 3 or 4, and remembers `index` whatever it is.
    static void ResetLevelCfg(int index);

    const std::vector<PackPtr>& packList() const { return packs_; }
    /// A pack without levels has no entry.
    const std::map<PackPtr, LevelList>& packDic() const { return levelsOfPack_; }
    const PackPtr& CurrentPackData() const { return currentPack_; }
    const LevelPtr& CurrentLevelData() const { return currentLevel_; }
    /// Levels completed or failed in this run.
    int CurrentPlayLevelCount() const { return playedCount_; }

    /// Empty, and an error line, for a pack without levels.
    const LevelList& GetLevelList(const PackPtr& data) const;
    bool IsPackUnlock(const PackPtr& data) const;
    /// How many of the pack's levels are complete.
    int GetUnlockCount(const PackPtr& data) const;
    bool IsPackComplete(const PackPtr& data) const;
    /// On a replay the answer is no, and `nextPackLocked` is left alone.
    bool CanGoNextLevel(bool& nextPackLocked) const;
    bool CanShowRate() const;

    void OnCompleteLevel(const LevelPtr& data);
    void OnLevelFail();

    // Handlers of the bus.
    void OnSetPackData(const Payload& data);
    void OnSetLevelData(const Payload& data);
    void OnLevelHpChange(int delta);
    void StartNextLevel();
    void OnSkipLevel(const LevelPtr& level);
    void OnBoxChange(int delta);
    void OnMedalChange(int delta);
    void LoadLevelById(int id);
    /// Until the first start on a later day.
    void UnlockAllLevel();
    void UnlockOneLevel(const LevelPtr& level);
    /// Rebuilds the model from the first `count` rows of the level table.
    void OnResetData(int count);
    /// Hints and answers leave no mark on progress.
    void OnCheckTips() {}
    void OnCheckAnswer() {}

private:
    // The model: level_controller.cpp. What play does to it is in level_progression.cpp.
    void Subscribe();
    void Build(int rowCount);
    void FillPack(const PackPtr& pack, int rowCount, const LevelList& oldLevels);
    LevelPtr LevelForRow(int index, const LevelList& oldLevels) const;
    static void RestoreProgress(PackData& pack, const LevelList& levels);
    void OpenEveryLevel();
    void SelectFirstUnplayed();

    void Choose(LevelPtr level);
    void UnlockNextLevel();
    /// Stores the state in the current pack's map, if it has one.
    void SetStateInCurrentPack(LevelData& level, LevelState state) const;
    void LockLevel(LevelData& data) const;
    void ChecklockTime();

    /// They throw when there is none.
    PackData& CurrentPack() const;
    LevelData& CurrentLevel() const;
    LevelList AllLevels() const;
    PackPtr FindPack(int id) const;
    /// Null at the end of the pack.
    LevelPtr NextLevelOfPack() const;
    /// Null after the last one.
    PackPtr NextPack() const;
    LevelPtr FirstLevelOf(const PackPtr& pack) const;

    std::vector<PackPtr> packs_;
    std::map<PackPtr, LevelList> levelsOfPack_;
    PackPtr currentPack_;
    LevelPtr currentLevel_;
    /// The current level is the player's choice rather than the default.
    bool isLevelChosen_ = false;
    int playedCount_ = 0;
};

}  // namespace Kestrune
