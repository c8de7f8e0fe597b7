/*
 * Gives the windowless services their grey capture, their settable calendar and their made-up
 * environment, all from memory.
 */
#include "engine/platform/headless.h"

#include <ctime>

#include "engine/core/log.h"

namespace Engine {

Pixels BlankDisplay::Capture(const DrawList& /*list*/, int width, int height) {
    Pixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 64)};
    // The fill above set alpha to 64 as well, so it is made opaque here.
    for (std::size_t alpha = 3; alpha < pixels.rgba.size(); alpha += 4) pixels.rgba[alpha] = 255;
    return pixels;
}

void VirtualSystem::SetDate(std::string_view text) {
    using namespace std::chrono;
    const std::string terminated(text);
    for (const char* format : {"%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d"}) {
        // Fresh for each format, so a failed attempt leaves nothing behind. Noon stands if the
        // text gives no time.
        std::tm parts{.tm_hour = 12};
        const char* end = strptime(terminated.c_str(), format, &parts);
        // Catches days that `strptime` lets through, such as 30 February.
        const year_month_day date = year{parts.tm_year + 1900} / (parts.tm_mon + 1) / parts.tm_mday;
        if (end == nullptr || *end != '\0' || !date.ok()) continue;
        // The text is local time: 18:30 with an offset of one hour is stored as 17:30 UTC.
        start_ =
            sys_days{date} + hours{parts.tm_hour} + minutes{parts.tm_min} + seconds{parts.tm_sec} - utcOffset;
        elapsed_ = {};
        return;
    }
    throw Error("'{}' is not a date like 2025-03-01 or 2025-03-01 18:30", text);
}

std::optional<std::string> VirtualSystem::Environment(std::string_view name) const {
    const auto found = environment.find(name);
    return found == environment.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace Engine
