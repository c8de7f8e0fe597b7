// Where analytics end on a desktop: a file of JSON lines in the data folder, which nothing ever sends
// anywhere.
#pragma once

#include <cstddef>
#include <string_view>

namespace Kestrune::AnalyticsFile {

inline constexpr std::string_view kName = "analytics.jsonl";
/// A full file takes this name, in place of the one before.
inline constexpr std::string_view kOldName = "analytics.old.jsonl";
inline constexpr std::size_t kMaxBytes = 256 << 10;

/// `properties` is a JSON object, or empty for none.
void Append(std::string_view event, std::string_view properties);

}  // namespace Kestrune::AnalyticsFile
