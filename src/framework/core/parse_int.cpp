/*
 * Trims blanks, drops a leading plus and leaves the digits to `std::from_chars`, which must use up
 * the whole text.
 */
#include "framework/core/parse_int.h"

#include <charconv>

namespace Kestrune {

std::optional<int> ParseInt(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
    // `from_chars` takes a minus but no plus. "+-5" keeps its plus and so fails, where stripping
    // it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    int number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return number;
}

}  // namespace Kestrune
