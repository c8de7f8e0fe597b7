// What the game remembers between runs. Member names and their order are the stored format, spellings
// included.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/base_data.h"

namespace Kestrune {

/// A record of which there is one, always under the primary key 0.
class SingleSaveData : public BaseData {
public:
    static constexpr int ID = 0;
    std::optional<int> PrimaryKey() const final { return ID; }
};

class PlayerSaveData final : public SingleSaveData {
public:
    bool noAd = false;
    int coin = 30;
    // The switches of the settings popup; 1 is on.
    int openMusicState = 1;
    int openVibrateState = 1;
    int openBGMState = 1;
    int openSoundManState = 1;
    int hp = 5;
    /// 0 for a new player, 1 once the record has been loaded from the store.
    int isFirstPlay = 0;
    bool isChoseLevel = false;
    /// The level order in force, 1 to 4.
    int levelIndex = 1;
    int levelAdCount = 0;
    bool isShowRate = false;
    /// When all levels were last unlocked for a day; empty if never.
    std::string lastUnlockTime;

    JsonMembers Members() override;
};

class LevelSaveData final : public SingleSaveData {
public:
    /// Pack id -> the level's `cfgIndex` -> its `LevelState`.
    std::map<std::string, std::map<std::string, int>> completeIds;
    /// Level row id -> hit points left.
    std::map<std::string, int> levelHps;
    /// The `cfgIndex` of each level opened by the temporary unlock.
    std::vector<std::string> tempUnlockIds;
    std::vector<int> levelTips;
    std::vector<int> lelveAnswers;
    int boxCount = 0;
    int completeLevelCount = 0;
    int medalCount = 0;

    JsonMembers Members() override;
};

class DailySiginSaveData final : public SingleSaveData {
public:
    /// The day to sign next; 8 once the seventh is signed.
    int day = 1;
    /// The date, "yyyy-MM-dd", of the last sign-in or change of day.
    std::optional<std::string> siginTime;
    /// 0 until the player has signed in today.
    int siginState = 0;

    JsonMembers Members() override;
};

}  // namespace Kestrune
