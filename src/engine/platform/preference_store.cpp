#include "engine/platform/preference_store.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

PreferenceStore::Value ValueOf(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_float()) return json.get<float>();
    if (json.is_number_integer() && json == json.get<int>()) return json.get<int>();
    // JSON has no other way to write a float that is not finite.
    if (json.is_null()) return std::numeric_limits<float>::quiet_NaN();
    throw Error("it holds a value that is no int, float or string");
}

PreferenceStore::Values Parse(const std::string& text) {
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) throw Error("it is not a JSON object");
    PreferenceStore::Values values;
    for (const auto& [key, value] : json.items()) values[key] = ValueOf(value);
    return values;
}

std::string Print(const PreferenceStore::Values& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values)
        json[key] = std::visit([](const auto& each) { return Json(each); }, value);
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

PreferenceStore::PreferenceStore(Disk& disk, const std::string& folder)
    : disk_(disk), path_(folder + "/preferences.json"), copyPath_(path_ + ".bak") {
    Reload();
}

void PreferenceStore::Reload() {
    values_.clear();
    isChanged_ = false;
    isFileGood_ = ReadFrom(path_);
    if (!isFileGood_ && ReadFrom(copyPath_))
        Log::Warning("Using the last good copy of the save, {}", copyPath_);
}

bool PreferenceStore::ReadFrom(const std::string& path) {
    if (!disk_.Exists(path)) return false;
    try {
        values_ = Parse(disk_.Read(path));
        return true;
    } catch (const std::runtime_error& error) {
        Log::Warning("The save {} is damaged: {}", path, error.what());
        SetAside(path);
        return false;
    }
}

void PreferenceStore::SetAside(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; disk_.Exists(aside); ++number) aside = fmt::format("{}.damaged{}", path, number);
    try {
        disk_.Rename(path, aside);
        Log::Warning("It has been set aside as {}", aside);
    } catch (const std::system_error& error) {
        Log::Warning("It could not be set aside: {}", error.what());
    }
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

void PreferenceStore::Set(std::string_view key, Value value) {
    if (const auto found = values_.find(key); found != values_.end() && found->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    isChanged_ = true;
}

void PreferenceStore::Delete(std::string_view key) {
    if (values_.erase(std::string(key)) > 0) isChanged_ = true;
}

void PreferenceStore::DeleteAll() {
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
    const std::string temporary = path_ + ".tmp";
    disk_.Write(temporary, Print(values_));
    if (isFileGood_ && disk_.Exists(path_)) disk_.Rename(path_, copyPath_);
    disk_.Rename(temporary, path_);
    isFileGood_ = true;
}

}  // namespace Engine
