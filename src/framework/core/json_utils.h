// The JSON readers of `Utils`. A record type lists its members as json_record.h shows. Text that is not JSON,
// nests too deeply or does not decrypt throws.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/assets.h"
#include "framework/core/json_record.h"

namespace Kestrune::Utils {

template <class T>
T JsonToRecord(const Json& object) {
    T record;
    ReadMembers(object, record.Members());
    return record;
}

/// Maps the member "data" of a reply onto a new record; nothing for no text.
template <class T>
std::optional<T> ReadVexoJson(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return JsonToRecord<T>(ParseJson(*text).at("data"));
}

// Encrypted JSON. No text gives null.
Json ReadJsonDataStr(std::string_view textAsset);
Json ReadJsonData(const Engine::Handle<Engine::TextAsset>& textAsset);
Json ReadJsonData(std::string_view path);

template <class T>
std::optional<T> ReadJsonData(std::string_view path) {
    const Json tree = ReadJsonData(path);
    if (tree.is_null()) return std::nullopt;
    return JsonToRecord<T>(tree);
}

/// A string without its quotes; anything else as JSON.
std::string JsonDataToString(const Json& data);
/// Throws unless the node's text is a whole number.
int JsonDataToInt32(const Json& data);

}  // namespace Kestrune::Utils
