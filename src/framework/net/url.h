// Web addresses as they may be written to the log.
#pragma once

#include <string>
#include <string_view>

namespace Kestrune {

/// Without its user part, query and fragment, which is where passwords and tokens travel.
std::string LoggableUrl(std::string_view url);

}  // namespace Kestrune
