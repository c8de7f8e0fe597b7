/*
 * Passes an event, with or without properties, to each tracker registered for the current run. The
 * list lives in the `Runtime` as a service, and `GameTrackEventFactory::Create` has to fill it
 * before events can reach the SDK. Level events take one more step first, where `LevelProperties`
 * turns the level's configuration into properties.
 */
#include "services/analytics/game_track_event.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/level_data.h"
#include "services/sdk/velmora_sdk.h"

namespace Kestrune {

void VelmoraSDKTracker::CallEvent(std::string_view eventName) {
    VelmoraSDK::instance().TrackEvent1(std::string(eventName));
}

void VelmoraSDKTracker::CallEvent(std::string_view eventName, const TrackProperties& properties) {
    auto object = nlohmann::ordered_json::object();
    for (const TrackProperty& property : properties) {
        // The visitor stores an int as a JSON number and a string as JSON text. A repeated key
        // overwrites the earlier value but keeps its first place.
        std::visit([&](const auto& value) { object[property.key] = value; }, property.value);
    }
    VelmoraSDK::instance().TrackEvent2(std::string(eventName), object.dump());
}

std::vector<std::unique_ptr<ITracker>>& GameTrackEvent::trackers() {
    return Engine::Runtime::Current().Service<std::vector<std::unique_ptr<ITracker>>>();
}

void GameTrackEvent::TrackEvent(std::string_view eventName) {
    for (const auto& tracker : trackers()) tracker->CallEvent(eventName);
}

void GameTrackEvent::TrackEvent(std::string_view eventName, const TrackProperties& properties) {
    for (const auto& tracker : trackers()) tracker->CallEvent(eventName, properties);
}

// Nothing checks for an existing tracker, so a second call in the same run would send each event
// twice.
void GameTrackEventFactory::Create() {
    GameTrackEvent::trackers().push_back(std::make_unique<VelmoraSDKTracker>());
}

std::string GameTrackEventConfig::GetLevelID(int index) {
    // Pads with zeros but never cuts: 7 gives "007" and 1234 gives "1234".
    return fmt::format("{:03}", index);
}

TrackProperties GameTrackEventConfig::LevelProperties(const LevelData& data) {
    // `cfgIndex` counts from 0 and the reported level from 1, so index 0 is sent as "001".
    return {{"level", GetLevelID(data.Cfg().cfgIndex + 1)}, {"id", data.Cfg().id}};
}

void GameTrackEventConfig::SendEventByLevel(std::string_view name, const LevelData& data) {
    GameTrackEvent::TrackEvent(name, LevelProperties(data));
}

}  // namespace Kestrune
