// Single values in the preferences store. An absent key reads as 0 or the empty text.
#pragma once

#include <string>
#include <string_view>

namespace Kestrune::LocalStorageUtil {

int GetCacheInt(std::string_view key);
void SetCacheInt(std::string_view key, int value);
float GetCacheFloat(std::string_view key);
void SetCacheFloat(std::string_view key, float value);
std::string GetCacheStr(std::string_view key);
void SetCacheStr(std::string_view key, std::string_view value);
void DeleteCache(std::string_view key);
/// Every key: save records, switches and all.
void DeleteAll();

}  // namespace Kestrune::LocalStorageUtil
