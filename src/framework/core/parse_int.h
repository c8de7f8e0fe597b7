// Reads a text that is a whole number and nothing else.
#pragma once

#include <optional>
#include <string_view>

namespace Kestrune {

/// Decimal, with an optional sign and blanks around it; nothing for any other text, or a number too large.
std::optional<int> ParseInt(std::string_view text);

}  // namespace Kestrune
