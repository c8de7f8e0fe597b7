// Time stamps, in milliseconds since 1970, and their texts. A stamp is shown as it is, with no time zone.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/utils.h"

namespace Kestrune::DateExtension {

inline constexpr int oneMinuteS = 60;
inline constexpr int oneHourS = 3600;
inline constexpr int oneDayS = 86400;

/// Now, in UTC.
std::int64_t TimeStamp();
Utils::DateTime DateTime(std::int64_t timeStamp);

std::string StampToYMDcn(std::int64_t timeStamp);
std::string StampToYMD(std::int64_t timeStamp);
std::string StampToYMDHMScn(std::int64_t timeStamp);
std::string StampToYMDHMS(std::int64_t timeStamp);
/// Index 0 is the short form and 1 the long one; any other gives the empty text.
std::string GetTimeStrType(std::int64_t time, int index);

/// "1天05分00秒": days, hours and minutes only where they are not 0.
std::string SecoundToDHMS(int second);
/// With zeros in front, to at least `len` characters.
std::string Pad(int num, int len);

}  // namespace Kestrune::DateExtension
