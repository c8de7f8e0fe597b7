// The one registry of the save records. Everybody changes the same objects in place, and
// `EventId_SaveAllData` writes them all.
//
//     DataSaveManager::Player().noAd = true;
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/save_records.h"
#include "framework/core/singleton.h"

namespace Kestrune {

class DataSaveManager final : public Singleton<DataSaveManager> {
public:
    static constexpr std::string_view PlayerSaveData = "PlayerSaveData";
    static constexpr std::string_view LevelSaveData = "LevelSaveData";
    static constexpr std::string_view DailySiginSaveData = "DailySiginSaveData";
    static constexpr int USER_DEFAULT_ID = 0;

    static Kestrune::PlayerSaveData& Player();
    static Kestrune::LevelSaveData& Levels();
    static Kestrune::DailySiginSaveData& DailySigin();

    /// Reads what the store has. Nothing is saved before this, so quitting early overwrites nothing, and a
    /// record found damaged is marked so before any write could vouch for it or make its file the copy.
    void LoadData();
    /// The record lives to the end of the run. A name not seen before gets a new one.
    BaseData& GetData(std::string_view name);
    /// Writes every record.
    void SaveData();
    /// Writes one record, if it is registered.
    void SaveData(std::string_view name, const Payload& obj);

private:
    struct Entry {
        std::string name;
        std::unique_ptr<BaseData> record;
    };

    BaseData* Find(std::string_view name) const;

    std::vector<Entry> allDatas;
};

namespace SaveDataFactory {

/// A plain `BaseData` for a name that is none of the three records.
std::unique_ptr<BaseData> Create(std::string_view name);

}  // namespace SaveDataFactory
}  // namespace Kestrune
