/*
 * Forwards single reads and writes to the preferences of the current platform. Nothing here calls
 * `Flush`; `PlayerprefsDataService::SaveDatas` does.
 */
#include "framework/core/local_storage_util.h"

#include "engine/scene/runtime.h"

namespace Kestrune::LocalStorageUtil {
namespace {

// Looked up on each call, so no reference is kept from one runtime to the next. A current runtime
// is needed before any function here is used.
Engine::Preferences& Store() {
    return Engine::Runtime::Current().GetPlatform().preferences;
}

}  // namespace

int GetCacheInt(std::string_view key) {
    return Store().GetInt(key);
}

void SetCacheInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

float GetCacheFloat(std::string_view key) {
    return Store().GetFloat(key);
}

void SetCacheFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

std::string GetCacheStr(std::string_view key) {
    return Store().GetString(key);
}

void SetCacheStr(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

void DeleteCache(std::string_view key) {
    Store().Delete(key);
}

void DeleteAll() {
    Store().DeleteAll();
}

}  // namespace Kestrune::LocalStorageUtil
