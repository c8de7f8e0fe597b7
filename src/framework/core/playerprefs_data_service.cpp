/*
 * Saves records as JSON text in the preferences store and restores them, mending damaged ones from
 * the store's last good copy. `AutoUpdateData` queues a record, `Update` counts time and calls
 * `UpdateAll`, and that writes the queue through `UpdateData`. Writing only hands the text to the
 * store; `SaveDatas` flushes it.
 */
#include "framework/core/playerprefs_data_service.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/core/local_storage_util.h"
#include "framework/core/singleton.h"

namespace Kestrune::PlayerprefsDataService {

using namespace Engine;

namespace {

// The queue refers to records without assuming that they still exist: `UpdateAll` skips a `Ref`
// whose object is gone.
struct AutoWriter final : Singleton<AutoWriter> {
    static constexpr Seconds kPeriod{1};

    std::vector<Ref<BaseData>> waiting;
    Seconds timer{};
};

Preferences& Store() {
    return Runtime::Current().GetPlatform().preferences;
}

/// A stored text as its record would read it, with nothing assigned.
struct Reading {
    Reading(const std::string& text, const JsonMembers& members) {
        try {
            Json parsed = ParseJson(text);
            // Throws for a text such as [1], which parses but is no object. `json` is set only
            // after this, so it stays empty then.
            rejected = CheckMembers(parsed, members);
            json = std::move(parsed);
        } catch (const Error& error) {
            problem = error.what();
        }
    }

    bool IsSound() const { return json && rejected.empty(); }
    // Meaningful only when `IsSound` is false.
    std::string Fault() const {
        return json ? fmt::format("\"{}\" is bad", fmt::join(rejected, "\", \"")) : problem;
    }

    /// Nothing if the text is no JSON object.
    std::optional<Json> json;
    std::vector<std::string_view> rejected;
    std::string problem;
};

}  // namespace

bool IsDataExit(std::string_view key) {
    return Store().Has(key);
}

// The class name is part of the key, so renaming a record class leaves its saved texts behind
// under the old key.
std::optional<std::string> GetTablekey(const BaseData& record) {
    const std::string name = ClassName(typeid(record));
    if (const auto primaryKey = record.PrimaryKey()) return name + std::to_string(*primaryKey);
    Log::Error("{}-No PrimaryKey in Class", name);
    return std::nullopt;
}

void ReadInto(BaseData& record, std::string_view key) {
    if (!IsDataExit(key)) return;
    const std::string text = LocalStorageUtil::GetCacheStr(key);
    const JsonMembers members = record.Members();
    // Judged before anything is assigned, so a damaged text cannot overwrite half the record.
    const Reading newest(text, members);
    // A text that the store cannot vouch for may read whole and still have lost a member.
    const bool isVouchedFor = Store().IsVouchedFor(key);
    if (newest.IsSound() && isVouchedFor) {
        ReadMembers(*newest.json, members);
        return;
    }
    Store().MarkDamaged(key);
    std::optional<Reading> older;
    // A copy equal to the text could add nothing and is passed over.
    if (const auto copy = Store().GetCopyString(key); copy && *copy != text) older.emplace(*copy, members);
    if (older && older->IsSound() && !newest.IsSound()) {
        ReadMembers(*older->json, members);
        Log::Warning("The saved {} is damaged, and the last good copy's is used: {}", key, newest.Fault());
        return;
    }
    // Each member as the newer text has it, or else as the copy has it, where either still reads; in a map,
    // each entry so.
    const bool isOlderRead = older && older->json;
    if (isOlderRead) {
        // Read first so that the copy's values stay wherever the merged tree is refused. With
        // {"day": 3, "gold": "?"} as the copy and {"day": "x", "gold": 9} as the newer text, this
        // sets day to 3; the second read refuses "x" and sets gold to 9.
        ReadMembers(*older->json, members);
        Json both = *older->json;
        if (newest.json) both.update(*newest.json, true);
        ReadMembers(both, members);
    } else if (newest.json) {
        ReadMembers(*newest.json, members);
    }
    if (isOlderRead || newest.json) {
        Log::Warning("The saved {} is damaged, and what still reads of it{} is used{}", key,
                     isOlderRead ? " and of the last good copy" : "",
                     newest.IsSound() ? "" : ": " + newest.Fault());
        return;
    }
    Log::Error("The saved {} is damaged, as is any last good copy of it, and starts anew: {}", key,
               newest.Fault());
}

void UpdateData(BaseData& record) {
    const auto key = GetTablekey(record);
    if (!key) return;
    // `GetTablekey` gives a key only if there is a primary key to dereference. The members hold
    // pointers, so these locals must live until `WriteMembers` is done.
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

// Records still waiting in the queue are not written here; `UpdateAll` has to run first to include
// them.
void SaveDatas() {
    Store().Flush();
}

void AutoUpdateData(BaseData& data) {
    // A record that is already modified is not queued, so this must be called before its flag is
    // raised.
    if (!data.IsModify()) AutoWriter::instance().waiting.emplace_back(data);
}

void Update(Seconds delay) {
    Seconds& timer = AutoWriter::instance().timer;
    timer += delay;
    if (timer <= AutoWriter::kPeriod) return;
    // Keeps the remainder: two delays of 0.6 s reach 1.2 s, write once and leave 0.2 s. A long
    // delay still writes only once per call.
    timer -= AutoWriter::kPeriod;
    UpdateAll();
}

void UpdateAll() {
    // Works from the back, so the record queued last is written first, and an entry leaves the
    // queue only after its write.
    for (auto& waiting = AutoWriter::instance().waiting; !waiting.empty(); waiting.pop_back()) {
        if (BaseData* record = waiting.back().Get()) {
            UpdateData(*record);
            record->Saved();
        }
    }
}

}  // namespace Kestrune::PlayerprefsDataService
