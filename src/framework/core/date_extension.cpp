/*
 * Turns millisecond stamps and spans of seconds into display texts. The stamp functions differ
 * only in the pattern they pass to Format(), which converts the stamp to a DateTime first.
 * SecoundToDHMS() works on plain seconds instead and builds its text with Pad().
 */
#include "framework/core/date_extension.h"

namespace Kestrune::DateExtension {
namespace {

// DateTime here is the function of this namespace, not the type in Utils.
std::string Format(std::int64_t timeStamp, std::string_view pattern) {
    return Utils::FormatDateTime(DateTime(timeStamp), pattern);
}

}  // namespace

std::int64_t TimeStamp() {
    return Engine::Runtime::Current().GetPlatform().system.Now().time_since_epoch().count();
}

Utils::DateTime DateTime(std::int64_t timeStamp) {
    return Utils::DateTime{std::chrono::milliseconds{timeStamp}};
}

std::string StampToYMDcn(std::int64_t timeStamp) {
    return Format(timeStamp, "yyyy年MM月dd日");
}

std::string StampToYMD(std::int64_t timeStamp) {
    return Format(timeStamp, "yyyy/MM/dd");
}

std::string StampToYMDHMScn(std::int64_t timeStamp) {
    return Format(timeStamp, "yyyy年MM月dd日 HH时mm分ss秒");
}

std::string StampToYMDHMS(std::int64_t timeStamp) {
    return Format(timeStamp, "yyyy/MM/dd HH:mm:ss");
}

// For 1 January 1970 at midnight, stamp 0, index 0 gives "01/01 00:00" and index 1 gives
// "1970/01/01 00:00:00".
std::string GetTimeStrType(std::int64_t time, int index) {
    switch (index) {
        case 0: return Format(time, "MM/dd HH:mm");
        case 1: return StampToYMDHMS(time);
        default: return "";
    }
}

// Each remainder drops the larger units before dividing: 90061 seconds are 1 day, 1 hour, 1 minute
// and 1 second, "1天01时01分01秒". The days are not padded. The seconds are always written, so 0 gives
// "00秒" and not an empty text.
std::string SecoundToDHMS(int second) {
    std::string text;
    if (const int days = second / oneDayS) text += std::to_string(days) + "天";
    if (const int hours = second % oneDayS / oneHourS) text += Pad(hours, 2) + "时";
    if (const int minutes = second % oneHourS / oneMinuteS) text += Pad(minutes, 2) + "分";
    return text + Pad(second % oneMinuteS, 2) + "秒";
}

std::string Pad(int num, int len) {
    const std::string digits = std::to_string(num);
    // Pad(5, 2) lacks one character and gives "05". Pad(123, 2) would lack -1, which the lower
    // bound of 0 keeps from becoming a huge unsigned length; the number is never cut.
    const int missing = std::max(len - static_cast<int>(digits.size()), 0);
    return std::string(static_cast<std::size_t>(missing), '0') + digits;
}

}  // namespace Kestrune::DateExtension
