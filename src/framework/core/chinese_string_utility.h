// Simplified Chinese to traditional.
#pragma once

#include <string>

namespace Kestrune::ChineseStringUtility {

/// Other characters stay as they are. The first call of a run loads the dictionaries, and throws without
/// them.
std::string ToTraditional(const std::string& source);

}  // namespace Kestrune::ChineseStringUtility
