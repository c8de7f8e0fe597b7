// Stores whole records in the preferences store.
//
// Invariant: reading never fails, and never takes less than the last good copy holds. A text that its record
// cannot use whole, being no JSON object or having a bad member, is taken from the copy when the copy's can
// be used whole. Otherwise, and also where the store cannot vouch for the text, each member, and each entry
// of a map, is taken as the newer text has it, or else as the copy's has it, where either still reads, and
// keeps its default where neither does. The store keeps the text that was refused beside the save.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/time.h"
#include "framework/core/base_data.h"

namespace Kestrune::PlayerprefsDataService {

bool IsDataExit(std::string_view key);
/// The class name followed by the primary key; nothing, and an error line, for a record without one.
std::optional<std::string> GetTablekey(const BaseData& record);

/// Assigns to `record` what is stored under `key`, or what the last good copy holds there, and tells the
/// store when it cannot use the stored text whole. Run before anything is saved (`MarkDamaged`).
void ReadInto(BaseData& record, std::string_view key);

template <std::derived_from<BaseData> T>
std::unique_ptr<T> GetData(std::string_view key) {
    auto record = std::make_unique<T>();
    ReadInto(*record, key);
    return record;
}
template <std::derived_from<BaseData> T>
std::unique_ptr<T> GetData(const T& like, std::string_view primaryKeyValue) {
    return GetData<T>(Engine::ClassName(typeid(like)).append(primaryKeyValue));
}

void UpdateData(BaseData& record);
inline void InsertData(BaseData& record) {
    UpdateData(record);
}
void RemoveData(const BaseData& record);
void DeleteData(std::string_view key);
/// Flushes the store to disk.
void SaveDatas();

// The automatic writer: records wait on a list, which `Update` writes once a second.
void AutoUpdateData(BaseData& data);
void Update(Engine::Seconds delay);
void UpdateAll();

}  // namespace Kestrune::PlayerprefsDataService
