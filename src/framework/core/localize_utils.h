// The current language, and texts looked up in it by id.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/singleton.h"

namespace Kestrune {

namespace LocalizeUtils {

enum class Language { TW = 0, EN = 3, JP = 2, KR = 1, ZH = 4 };

constexpr std::string_view NameOf(Language language) {
    constexpr std::string_view kNames[] = {"TW", "KR", "JP", "EN", "ZH"};
    return kNames[static_cast<int>(language)];
}

/// A whole number is looked up in the language's table, and gives the empty text if it has no row. Any other
/// text is returned as it is.
std::string GetLocalizeText(std::string_view id, Language language);
/// In the current language.
std::string GetLocalizeText(std::string_view id);

}  // namespace LocalizeUtils

/// How this run shows its texts.
struct Locale final : Singleton<Locale> {
    LocalizeUtils::Language curLanguage = LocalizeUtils::Language::ZH;
    Engine::FontWeight curFont = Engine::FontWeight::Regular;
};

namespace LanguageUtil {

/// Whether the UTF-8 text holds a character from U+4E00 to U+9FA5.
bool ContainsChinese(std::string_view text);

}  // namespace LanguageUtil
}  // namespace Kestrune
