#include "engine/platform/preference_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
using Entry = Disk::Entry;

std::optional<PreferenceStore::Value> ValueOf(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_float()) {
        const double number = json.get<double>();
        if (std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    if (json.is_number_integer() && json == json.get<int>()) return json.get<int>();
    // JSON has no other way to write a float that is not finite.
    if (json.is_null()) return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

/// As it is written, so that what is read back gives the same text.
std::string Text(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ToJson(const PreferenceStore::Value& value) {
    return std::visit([](const auto& each) { return Json(each); }, value);
}

/// 64-bit FNV-1a, of the key and the value as written: any one changed byte changes it.
std::string Checksum(const std::string& key, const PreferenceStore::Value& value) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::string& part : {Text(key), Text(ToJson(value))}) {
        for (const unsigned char byte : part) {
            hash ^= byte;
            hash *= 1099511628211ULL;
        }
        hash ^= 0xff;
        hash *= 1099511628211ULL;
    }
    return fmt::format("{:016x}", hash);
}

std::string Print(const PreferenceStore::Values& values, const std::set<std::string, std::less<>>& damaged) {
    Json json = Json::object();
    Json checksums = Json::object();
    for (const auto& [key, value] : values) {
        json[key] = ToJson(value);
        checksums[key] = damaged.contains(key) ? "" : Checksum(key, value);
    }
    json[PreferenceStore::kChecksumKey] = Text(checksums);
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

/// The store writes one member a line, so where one line is damaged the others can still be read. Only those
/// whose checksums hold are then believed.
std::optional<Json> Salvage(std::string_view text) {
    Json members = Json::object();
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with(',')) line.remove_suffix(1);
        const Json member = Json::parse(fmt::format("{{{}}}", line), nullptr, false);
        if (member.is_object() && member.size() == 1 && !members.contains(member.begin().key())) {
            members.update(member);
        }
    }
    if (!members.contains(PreferenceStore::kChecksumKey)) return std::nullopt;
    return members;
}

std::string AsideName(Disk& disk, const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; disk.EntryAt(aside) != Entry::Missing; ++number) {
        aside = fmt::format("{}.damaged{}", path, number);
    }
    return aside;
}

}  // namespace

PreferenceStore::PreferenceStore(Disk& disk, const std::string& folder)
    : disk_(disk),
      path_(folder + "/preferences.json"),
      copyPath_(path_ + ".bak"),
      temporaryPath_(path_ + ".tmp") {
    Reload();
}

void PreferenceStore::Reload() {
    values_.clear();
    copy_.clear();
    damaged_.clear();
    isChanged_ = false;
    isFileGood_ = false;
    std::optional<Contents> file = ReadFrom(path_);
    if (!file && disk_.EntryAt(path_) == Entry::Missing) file = TakeUpTemporary();
    std::optional<Contents> copy = ReadFrom(copyPath_);
    if (copy) {
        if (!copy->damaged.empty()) {
            Log::Warning("The last good copy {} has {} damaged values, which it cannot give", copyPath_,
                         copy->damaged.size());
        }
        copy_ = std::move(copy->sound);
    }
    if (file) {
        Mend(*file);
    } else if (copy) {
        values_ = copy_;
        Log::Warning("Using the last good copy of the save, {}", copyPath_);
    }
}

PreferenceStore::Contents PreferenceStore::Parse(const std::string& text) {
    Contents contents;
    Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        std::optional<Json> salvaged = Salvage(text);
        if (!salvaged) throw Error("it is not a JSON object");
        json = std::move(*salvaged);
        contents.isWhole = false;
    }
    std::optional<Json> checksums;
    if (const auto found = json.find(kChecksumKey); found != json.end()) {
        contents.hasChecksums = true;
        if (found->is_string()) checksums = Json::parse(found->get<std::string>(), nullptr, false);
        if (checksums && !checksums->is_object()) checksums.reset();
    }
    for (const auto& [key, member] : json.items()) {
        if (key == kChecksumKey) continue;
        const std::optional<Value> value = ValueOf(member);
        const Json* checksum = nullptr;
        if (checksums && checksums->contains(key)) checksum = &checksums->at(key);
        if (value && (!contents.hasChecksums || (checksum && *checksum == Checksum(key, *value)))) {
            contents.sound.emplace(key, *value);
            continue;
        }
        contents.damaged.emplace(key);
        // Where there are checksums, a value without one is not one that the store wrote.
        if (value && (checksum || !checksums)) contents.doubtful.emplace(key, *value);
    }
    if (checksums) {
        for (const auto& [key, checksum] : checksums->items()) {
            if (!json.contains(key)) contents.damaged.emplace(key);
        }
    }
    return contents;
}

std::optional<PreferenceStore::Contents> PreferenceStore::ReadFrom(const std::string& path) {
    if (disk_.EntryAt(path) == Entry::Missing) return std::nullopt;
    try {
        return Parse(disk_.Read(path));
    } catch (const std::runtime_error& error) {
        Log::Warning("The save {} is damaged: {}", path, error.what());
        try {
            SetAside(path, "It");
        } catch (const std::system_error& failure) {
            Log::Warning("It could not be set aside: {}", failure.what());
        }
        return std::nullopt;
    }
}

std::optional<PreferenceStore::Contents> PreferenceStore::TakeUpTemporary() {
    if (disk_.EntryAt(temporaryPath_) != Entry::File) return std::nullopt;
    try {
        Contents contents = Parse(disk_.Read(temporaryPath_));
        // A write cut short leaves no file that checks out whole.
        if (!contents.hasChecksums || !contents.isWhole || !contents.damaged.empty()) return std::nullopt;
        disk_.Rename(temporaryPath_, path_);
        Log::Warning("A save was cut short after it was written; it is taken up from {}", temporaryPath_);
        return contents;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

void PreferenceStore::Mend(Contents& file) {
    values_ = std::move(file.sound);
    isFileGood_ = file.isWhole && file.damaged.empty();
    if (isFileGood_) return;
    if (!file.isWhole) Log::Warning("The save {} is damaged; what can be read of it is used", path_);
    for (const std::string& key : file.damaged) {
        if (const auto found = copy_.find(key); found != copy_.end()) {
            values_.insert_or_assign(key, found->second);
            Log::Warning("The save {} has a damaged \"{}\"; the last good copy's is used", path_, key);
        } else if (const auto doubtful = file.doubtful.find(key); doubtful != file.doubtful.end()) {
            values_.insert_or_assign(key, doubtful->second);
            damaged_.insert(key);
            Log::Warning("The save {} has a changed \"{}\", and no good copy of it; it is kept as it is",
                         path_, key);
        } else {
            Log::Warning("The save {} has a damaged \"{}\", and no good copy of it; it is dropped", path_,
                         key);
        }
    }
    // The mended state is written at once, and the damaged file is kept for whoever wants to see it.
    isChanged_ = true;
    try {
        const std::string aside = AsideName(disk_, path_);
        disk_.Write(aside, disk_.Read(path_));
        Log::Warning("The damaged save is kept as {}", aside);
    } catch (const std::system_error& error) {
        Log::Warning("The damaged save could not be kept: {}", error.what());
    }
}

void PreferenceStore::SetAside(const std::string& path, std::string_view what) {
    const std::string aside = AsideName(disk_, path);
    disk_.Rename(path, aside);
    Log::Warning("{} has been set aside as {}", what, aside);
}

void PreferenceStore::SetAsideIfNotAFile(const std::string& path) {
    if (disk_.EntryAt(path) == Entry::Other)
        SetAside(path, fmt::format("{}, which is not a plain file,", path));
}

template <class T>
T PreferenceStore::Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    if (value) return *value;
    return fallback;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

std::optional<std::string> PreferenceStore::GetCopyString(std::string_view key) const {
    const auto found = copy_.find(key);
    if (found == copy_.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return std::nullopt;
}

void PreferenceStore::MarkDamaged(std::string_view key) {
    damaged_.emplace(key);
    isFileGood_ = false;
}

void PreferenceStore::Undamage(std::string_view key) {
    if (const auto found = damaged_.find(key); found != damaged_.end()) damaged_.erase(found);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    if (key == kChecksumKey) throw Error("\"{}\" is the store's own key", key);
    Undamage(key);
    if (const auto found = values_.find(key); found != values_.end() && found->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    isChanged_ = true;
}

void PreferenceStore::Delete(std::string_view key) {
    Undamage(key);
    if (values_.erase(std::string(key)) > 0) isChanged_ = true;
}

void PreferenceStore::DeleteAll() {
    damaged_.clear();
    if (!values_.empty()) isChanged_ = true;
    values_.clear();
}

void PreferenceStore::Flush() {
    if (!isChanged_) return;
    try {
        Write();
        isChanged_ = false;
        isFailing_ = false;
    } catch (const std::system_error& error) {
        if (!isFailing_) Log::Error("Progress cannot be saved: {}", error.what());
        isFailing_ = true;
    }
}

void PreferenceStore::Write() {
    SetAsideIfNotAFile(temporaryPath_);
    disk_.Write(temporaryPath_, Print(values_, damaged_));
    if (isFileGood_ && disk_.EntryAt(path_) == Entry::File) {
        SetAsideIfNotAFile(copyPath_);
        disk_.Rename(path_, copyPath_);
    }
    SetAsideIfNotAFile(path_);
    disk_.Rename(temporaryPath_, path_);
    isFileGood_ = damaged_.empty();
}

}  // namespace Engine
