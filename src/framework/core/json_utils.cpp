/*
 * Decrypts and parses JSON assets, and reads single nodes as text or int. The path and handle
 * overloads both end in `ReadJsonDataStr`, where empty text gives null instead of a parse error.
 */
#include "framework/core/json_utils.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "framework/core/encryption.h"
#include "framework/core/parse_int.h"

namespace Kestrune::Utils {

using namespace Engine;

Json ReadJsonDataStr(std::string_view textAsset) {
    return textAsset.empty() ? Json() : ParseJson(Encryption::DecryptString(textAsset));
}

Json ReadJsonData(const Handle<TextAsset>& textAsset) {
    return textAsset ? ReadJsonDataStr(textAsset->text) : Json();
}

Json ReadJsonData(std::string_view path) {
    return ReadJsonData(Runtime::Current().GetAssets().Load<TextAsset>(path));
}

std::string JsonDataToString(const Json& data) {
    return data.is_string() ? data.get<std::string>() : data.dump();
}

// Going through text lets both 12 and "12" give 12, while 12.0 is written as "12.0" and throws.
int JsonDataToInt32(const Json& data) {
    const std::string text = JsonDataToString(data);
    if (const auto number = ParseInt(text)) return *number;
    throw Error("'{}' is not a whole number", text);
}

}  // namespace Kestrune::Utils
