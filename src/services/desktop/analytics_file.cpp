/*
 * Appends each event as one line of JSON with its time, and moves the file aside when the next
 * line would take it past the limit.
 */
#include "services/desktop/analytics_file.h"

#include <nlohmann/json.hpp>

#include "framework/core/utils.h"

namespace Kestrune::AnalyticsFile {

void Append(std::string_view event, std::string_view properties) {
    nlohmann::ordered_json record{{"time", Utils::GetSystemTime()}, {"event", event}};
    // Parsed so that the properties nest as an object instead of a quoted string; malformed text
    // throws before anything is written.
    if (!properties.empty()) record["properties"] = nlohmann::ordered_json::parse(properties);
    const std::string line = record.dump() + '\n';

    Engine::DataFiles& files = Engine::Runtime::Current().GetPlatform().data;
    // The limit is 262144 bytes: with 262100 in the file, a line of 44 still fits and one of 45
    // starts a new file.
    const bool isFull = files.Size(kName) + line.size() > kMaxBytes;
    // If the rename fails the event is dropped, which keeps the file within its limit.
    if (isFull && !files.Rename(kName, kOldName)) return;
    files.Append(kName, line);
}

}  // namespace Kestrune::AnalyticsFile
