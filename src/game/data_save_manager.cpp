/*
 * Keeps the save records in one list, each made when its name is first asked for and handed out by
 * reference. `LoadData` creates the three known records, fills those the store has, and subscribes
 * to the event that writes them all.
 */
#include "game/data_save_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/core/playerprefs_data_service.h"
#include "framework/core/pub_sub_manager.h"

namespace Kestrune {

PlayerSaveData& DataSaveManager::Player() {
    // The argument is the member string, while the qualified name is the type. The cast throws if
    // the record under that name is of another type.
    return dynamic_cast<Kestrune::PlayerSaveData&>(instance().GetData(PlayerSaveData));
}

LevelSaveData& DataSaveManager::Levels() {
    return dynamic_cast<Kestrune::LevelSaveData&>(instance().GetData(LevelSaveData));
}

DailySiginSaveData& DataSaveManager::DailySigin() {
    return dynamic_cast<Kestrune::DailySiginSaveData&>(instance().GetData(DailySiginSaveData));
}

void DataSaveManager::LoadData() {
    PubSubManager::instance().Register(EventId_SaveAllData, this, [this] { SaveData(); });
    for (const std::string_view name : {PlayerSaveData, LevelSaveData, DailySiginSaveData}) {
        BaseData& record = GetData(name);
        // Gives, for example, `PlayerSaveData0`.
        const std::string key = fmt::format("{}{}", name, USER_DEFAULT_ID);
        if (!PlayerprefsDataService::IsDataExit(key)) continue;
        PlayerprefsDataService::ReadInto(record, key);
        // Set after the read, which could overwrite it. It marks a player with a stored record;
        // values for new players apply only while it is 0.
        if (name == PlayerSaveData) Player().isFirstPlay = 1;
    }
}

BaseData& DataSaveManager::GetData(std::string_view name) {
    if (BaseData* record = Find(name)) return *record;
    std::unique_ptr<BaseData> record = SaveDataFactory::Create(name);
    // Taken before the move empties `record`. The object itself stays put when the list grows, so
    // references handed out remain valid.
    BaseData& added = *record;
    allDatas.push_back({std::string(name), std::move(record)});
    return added;
}

void DataSaveManager::SaveData() {
    for (const Entry& entry : allDatas) entry.record->SaveData();
}

void DataSaveManager::SaveData(std::string_view name, const Payload& obj) {
    if (BaseData* record = Find(name)) record->SaveData(obj);
}

BaseData* DataSaveManager::Find(std::string_view name) const {
    const auto found = std::ranges::find(allDatas, name, &Entry::name);
    return found == allDatas.end() ? nullptr : found->record.get();
}

std::unique_ptr<BaseData> SaveDataFactory::Create(std::string_view name) {
    if (name == DataSaveManager::PlayerSaveData) return std::make_unique<PlayerSaveData>();
    if (name == DataSaveManager::LevelSaveData) return std::make_unique<LevelSaveData>();
    if (name == DataSaveManager::DailySiginSaveData) return std::make_unique<DailySiginSaveData>();
    return std::make_unique<BaseData>();
}

}  // namespace Kestrune
