// UTF-8, a character at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Takes the first character off `text`, which must not be empty. A damaged byte reads as `kReplacement`.
char32_t Take(std::string_view& text);
/// Each character's bytes, in order: for typing a line out, or cutting it short.
std::vector<std::string> Split(std::string_view text);

}  // namespace Engine::Utf8
