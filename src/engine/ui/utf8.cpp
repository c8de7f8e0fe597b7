/*
 * Decodes one character from the front of a view and advances the view past it. Split measures
 * that advance to cut the text, so damaged bytes are kept as they were.
 */
#include "engine/ui/utf8.h"

#include <array>
#include <bit>

namespace Engine::Utf8 {

char32_t Take(std::string_view& text) {
    // An overlong form such as C0 80 decodes to 0, below the 0x80 that two bytes must reach, and
    // is refused.
    constexpr std::array<char32_t, 5> kSmallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    // For E2 82 AC the length is 3 and the lead gives 2; the next bytes make 0x82, then 0x20AC.
    char32_t character = lead & (0x7FU >> length);
    for (std::size_t taken = 1; taken < length; ++taken) {
        // The offending byte stays in the text, as it may begin the next character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | static_cast<char32_t>(text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    return character < kSmallestOfLength[length] || character > 0x10FFFF || isSurrogate ? kReplacement
                                                                                        : character;
}

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> characters;
    while (!text.empty()) {
        const std::string_view before = text;
        Take(text);
        characters.emplace_back(before.substr(0, before.size() - text.size()));
    }
    return characters;
}

}  // namespace Engine::Utf8
