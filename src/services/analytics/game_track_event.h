// Analytics: the names of the events, and the way from an event to every tracker.
//
//     GameTrackEventConfig::SendEventByLevel(GameTrackEventConfig::level_open, *level);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kestrune {

class LevelData;

struct TrackProperty {
    std::string key;
    std::variant<std::string, int> value;
};
/// They are sent in this order.
using TrackProperties = std::vector<TrackProperty>;

class ITracker {
public:
    virtual ~ITracker() = default;
    virtual void Init() {}
    virtual void CallEvent(std::string_view eventName) = 0;
    virtual void CallEvent(std::string_view eventName, const TrackProperties& properties) = 0;
    virtual void OnAppStart() {}
    virtual void OnAppPause() {}
};

/// Hands events to the SDK, with their properties as compact JSON.
class VelmoraSDKTracker final : public ITracker {
public:
    void CallEvent(std::string_view eventName) override;
    void CallEvent(std::string_view eventName, const TrackProperties& properties) override;
};

namespace GameTrackEvent {

/// Empty at the start of a run, when events go nowhere.
std::vector<std::unique_ptr<ITracker>>& trackers();
void TrackEvent(std::string_view eventName);
void TrackEvent(std::string_view eventName, const TrackProperties& properties);

}  // namespace GameTrackEvent

namespace GameTrackEventFactory {

/// Adds a `VelmoraSDKTracker`.
void Create();

}  // namespace GameTrackEventFactory

namespace GameTrackEventConfig {

inline constexpr std::string_view btn_desktop = "btn_desktop";
inline constexpr std::string_view btn_favorite = "btn_favorite";
inline constexpr std::string_view RV_play = "RV_play";
inline constexpr std::string_view RV_feedback = "RV_feedback";
inline constexpr std::string_view RV_close = "RV_close";
inline constexpr std::string_view game_in = "game_in";
inline constexpr std::string_view unlock_open = "unlock_open";
inline constexpr std::string_view level_open = "level_open";
inline constexpr std::string_view level_win = "level_win";
inline constexpr std::string_view level_fail = "level_fail";
inline constexpr std::string_view level_fail_revive = "level_fail_revive";
inline constexpr std::string_view level_fail_giveup = "level_fail_giveup";
inline constexpr std::string_view level_back = "level_back";
inline constexpr std::string_view unlock_single = "unlock_single";
inline constexpr std::string_view unlock_all = "unlock_all";
inline constexpr std::string_view level_tips1 = "level_tips1";
inline constexpr std::string_view level_tips2 = "level_tips2";
inline constexpr std::string_view level_time_add3 = "level_time_add3";
inline constexpr std::string_view level_tips1ad = "level_tips1ad";
inline constexpr std::string_view level_tips2ad = "level_tips2ad";
inline constexpr std::string_view level_time = "level_time";

/// At least three digits.
std::string GetLevelID(int index);
/// "level" and "id", for an event that has more to say than those.
TrackProperties LevelProperties(const LevelData& data);
void SendEventByLevel(std::string_view name, const LevelData& data);

}  // namespace GameTrackEventConfig
}  // namespace Kestrune
