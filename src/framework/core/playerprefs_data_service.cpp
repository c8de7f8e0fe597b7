#include "framework/core/playerprefs_data_service.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/core/local_storage_util.h"
#include "framework/core/singleton.h"

namespace Kestrune::PlayerprefsDataService {

using namespace Engine;

namespace {

struct AutoWriter final : Singleton<AutoWriter> {
    static constexpr Seconds kPeriod{1};

    std::vector<Ref<BaseData>> waiting;
    Seconds timer{};
};

Preferences& Store() {
    return Runtime::Current().GetPlatform().preferences;
}

}  // namespace

bool IsDataExit(std::string_view key) {
    return Store().Has(key);
}

std::optional<std::string> GetTablekey(const BaseData& record) {
    const std::string name = ClassName(typeid(record));
    if (const auto primaryKey = record.PrimaryKey()) return name + std::to_string(*primaryKey);
    Log::Error("{}-No PrimaryKey in Class", name);
    return std::nullopt;
}

void ReadInto(BaseData& record, std::string_view key) {
    if (!IsDataExit(key)) return;
    const std::string text = LocalStorageUtil::GetCacheStr(key);
    try {
        for (const std::string_view member : ReadMembers(ParseJson(text), record.Members())) {
            Log::Warning("The saved {} has a bad \"{}\", which is ignored", key, member);
        }
    } catch (const Error& error) {
        const std::string aside = std::string(key).append(kDamagedSuffix);
        LocalStorageUtil::SetCacheStr(aside, text);
        Log::Error("The saved {} is damaged and starts anew; its text is kept as {}: {}", key, aside,
                   error.what());
    }
}

void UpdateData(BaseData& record) {
    const auto key = GetTablekey(record);
    if (!key) return;
    int id = *record.PrimaryKey();
    bool isModify = record.IsModify();
    JsonMembers members{{"ID", &id}, {"IsModify", &isModify}};
    std::ranges::copy(record.Members(), std::back_inserter(members));
    LocalStorageUtil::SetCacheStr(*key, WriteMembers(members));
}

void RemoveData(const BaseData& record) {
    if (const auto key = GetTablekey(record)) DeleteData(*key);
}

void DeleteData(std::string_view key) {
    LocalStorageUtil::DeleteCache(key);
}

void SaveDatas() {
    Store().Flush();
}

void AutoUpdateData(BaseData& data) {
    if (!data.IsModify()) AutoWriter::instance().waiting.emplace_back(data);
}

void Update(Seconds delay) {
    Seconds& timer = AutoWriter::instance().timer;
    timer += delay;
    if (timer <= AutoWriter::kPeriod) return;
    timer -= AutoWriter::kPeriod;
    UpdateAll();
}

void UpdateAll() {
    for (auto& waiting = AutoWriter::instance().waiting; !waiting.empty(); waiting.pop_back()) {
        if (BaseData* record = waiting.back().Get()) {
            UpdateData(*record);
            record->Saved();
        }
    }
}

}  // namespace Kestrune::PlayerprefsDataService
