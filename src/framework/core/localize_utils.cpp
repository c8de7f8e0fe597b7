/*
 * Finds a text by its numeric id in the table of one language, and tests texts for Chinese
 * characters. The tables come from `ConfigData` and must be loaded before the first lookup by
 * number.
 */
#include "framework/core/localize_utils.h"

#include "engine/ui/utf8.h"
#include "framework/core/config_data.h"
#include "framework/core/parse_int.h"

namespace Kestrune {
namespace {

template <class Reader>
std::string TextOf(const std::shared_ptr<Reader>& table, int id) {
    // A missing table is an error in the order of calls and throws, whereas a missing row just
    // gives empty text.
    if (!table) throw Engine::Error("text {} was asked for before the texts were loaded", id);
    const auto* row = table->GetById(id, true);
    return row ? row->text : "";
}

}  // namespace

std::string LocalizeUtils::GetLocalizeText(std::string_view id, Language language) {
    const std::optional<int> number = ParseInt(id);
    // "Start" comes back as it is, and so does a number too large for an int.
    if (!number) return std::string(id);
    const auto& tables = GameConfig::ConfigData::instance();
    switch (language) {
        case Language::KR: return TextOf(tables.localization_text_kr, *number);
        case Language::JP: return TextOf(tables.localization_text_jp, *number);
        case Language::EN: return TextOf(tables.localization_text_en, *number);
        case Language::ZH: return TextOf(tables.localization_text_zh, *number);
        default: return TextOf(tables.localization_text_tw, *number);
    }
}

std::string LocalizeUtils::GetLocalizeText(std::string_view id) {
    return GetLocalizeText(id, Locale::instance().curLanguage);
}

bool LanguageUtil::ContainsChinese(std::string_view text) {
    while (!text.empty()) {
        // `Take` has to shorten `text` each time for the loop to end. Japanese kanji lie in the
        // tested range too, but kana do not.
        const char32_t character = Engine::Utf8::Take(text);
        if (character >= U'\u4e00' && character <= U'\u9fa5') return true;
    }
    return false;
}

}  // namespace Kestrune
