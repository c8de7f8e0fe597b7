// Everyday helpers: sounds asked for through the bus, local dates and durations as text, and odds and ends.
// The JSON readers of `Utils` are in json_utils.h.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/runtime.h"

namespace Engine {
class Text;
struct Hardware;
}  // namespace Engine

namespace Kestrune::Utils {

// Sounds. They start or stop when the bus next delivers.
/// Plays "Audio/" + `path` once.
void PlayAudio(std::string_view path);
void PlayLoopAudio(std::string_view path);
/// The payload is the `Engine::Handle<Engine::AudioClip>`.
void PlayAudioOnPrefab(Engine::Handle<Engine::AudioClip> clip);
void StopAudio();
void StopBgAudio();

// Dates, on the player's local clock. A text that cannot be read gives 0 or the empty text: such texts come
// from saves, which must never stop the game.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

DateTime Now();
/// "yyyy-MM-dd" or "yyyy/MM/dd", optionally followed by "HH:mm" or "HH:mm:ss".
std::optional<DateTime> ParseDateTime(std::string_view text);
/// Replaces yyyy, MM, dd, HH, mm and ss in `pattern`.
std::string FormatDateTime(DateTime time, std::string_view pattern = "yyyy-MM-dd HH:mm:ss");

/// "yyyy-MM-dd HH:mm:ss".
std::string GetSystemTime();
/// "yyyy-MM-dd".
std::string GetSystemDay();
std::string GetFloorHour();
std::string SystimeToDay(std::string_view time);
/// Compares `end` with `GetSystemTime()` as text.
int TimeCompare(std::string_view end);
/// Calendar days from start to end.
int DateDiff(DateTime dateStart, DateTime dateEnd);
int DateDiff(std::string_view startDay, std::string_view endDay);
double DateDiffToSeconds(std::string_view startDay, std::string_view endDay);
/// Whole seconds from now to `end`.
int GetTimeSpan(std::string_view end);
int GetTimeSpan(std::string_view start, std::string_view end);
/// Seconds since 1970 on the same clock.
std::int64_t GetTimeStamp(std::string_view time);
std::string TimeAddSeconds(int seconds, std::string_view time);

// Texts.
/// "HH:mm:ss"; hours do not wrap.
std::string SecondToHour(int second);
/// "mm:ss"; minutes do not wrap.
std::string SecondToMin(double second);
std::string MergeStr(std::string first, const std::vector<std::string>& rest);
/// Each character as an inline sprite tag.
std::string TextToSpriteText(std::string_view text);
/// Rolls the number that `text` shows, to one decimal.
void DoTextNumberRoll(float startValue, float endValue, std::string suffix, Engine::Seconds time,
                      Engine::Text& text, Engine::Callback<> ac = {});

// The device.
enum class PhoneTypes { high, medium, low };

/// `high` until `InitPhoneType` has run.
PhoneTypes PhoneType();
/// From 0 to 4, by `PhoneType`.
int QualityLevel();
/// Rates the hardware, and sets the frame rate.
void InitPhoneType(const Engine::Hardware& hardware);
/// Of this machine.
void InitPhoneType();
constexpr bool IsIPad() {
    return false;
}
void OpenUrl(const std::string& url);

/// A shuffled copy.
template <class T>
std::vector<T> RandomSortList(const std::vector<T>& list) {
    std::vector<T> shuffled;
    for (const T& item : list) {
        const int count = static_cast<int>(shuffled.size());
        shuffled.insert(shuffled.begin() + Engine::Runtime::Current().GetRandom().Range(0, count + 1), item);
    }
    return shuffled;
}

/// Makes a top-level node with one mesh of all those at and below `parent`, in its first child's material.
Engine::Ref<Engine::Node> MergeMesh(const Engine::Node& parent);
inline void ClearTransforms() {}

}  // namespace Kestrune::Utils
