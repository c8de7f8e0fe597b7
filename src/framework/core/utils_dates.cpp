// The date and duration functions of `Utils`.
#include <fmt/core.h>

#include <array>
#include <charconv>
#include <limits>

#include "framework/core/utils.h"

namespace Kestrune::Utils {

using namespace std::chrono;

namespace {

// The date part of the default pattern, for texts without a time.
constexpr std::string_view kDayPattern = "yyyy-MM-dd";
constexpr int kSecondsPerDay = 86400;

/// Year, month, day, hour, minute, second.
using DateFields = std::array<int, 6>;

// Reads up to six numbers from left to right, and fields that are not given stay 0. "2024/3/5
// 14:30" gives 2024, 3, 5, 14, 30, 0. Ranges are left to ParseDateTime.
std::optional<DateFields> SplitDate(std::string_view text) {
    // Indexed by the field that follows the separator. The first entry is empty because nothing
    // comes before the year.
    constexpr std::array<std::string_view, 6> kSeparatorsBefore{"", "-/", "-/", " T", ":", ":"};
    constexpr std::ptrdiff_t kMaxDigits = 4;
    DateFields fields{};
    std::size_t count = 0;
    for (; count < fields.size() && !text.empty(); ++count) {
        if (count > 0) {
            if (kSeparatorsBefore[count].find(text.front()) == std::string_view::npos) return std::nullopt;
            text.remove_prefix(1);
        }
        // Unsigned, so that from_chars refuses a minus sign. It also fails on an empty rest, which
        // refuses a text that ends in a separator.
        unsigned number = 0;
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc{} || stop - text.data() > kMaxDigits) return std::nullopt;
        fields[count] = static_cast<int>(number);
        text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
    }
    // Text left after the seconds, a date without its day, and an hour without minutes are all
    // refused.
    if (!text.empty() || count < 3 || count == 4) return std::nullopt;
    return fields;
}

DateFields FieldsOf(DateTime time) {
    // Flooring, unlike truncation, keeps the time of day from going negative before 1970: one
    // second before that year is 23:59:59 on 31 December 1969.
    const local_days midnight = floor<days>(time);
    const year_month_day date{midnight};
    const hh_mm_ss clock{floor<seconds>(time - midnight)};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

/// Truncates toward zero, and stops at the ends of the range.
int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Converting a double outside the range of int is undefined, so the clamp has to come before
    // the cast.
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

// Negative when the end comes first. A 0 means either less than a second or a text that could not
// be read.
int SecondsBetween(std::optional<DateTime> start, std::optional<DateTime> end) {
    return start && end ? ToInt(Engine::Seconds{*end - *start}.count()) : 0;
}

/// The sign is not one of the two digits.
std::string TwoDigits(int number) {
    return fmt::format("{:0{}}", number, number < 0 ? 3 : 2);
}

}  // namespace

// Adds the UTC offset to the system time: at an offset of two hours, 10:00 UTC reads as 12:00.
DateTime Now() {
    const Engine::System& system = Engine::Runtime::Current().GetPlatform().system;
    return DateTime{system.Now().time_since_epoch() + system.UtcOffset()};
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    const auto fields = SplitDate(text);
    if (!fields) return std::nullopt;
    const auto [yearNumber, monthNumber, dayNumber, hour, minute, second] = *fields;
    // Checked before the date is built, because chrono's month and day are only sure to hold
    // values up to 255, and a larger number might turn into a valid one.
    if (monthNumber > 12 || dayNumber > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const year_month_day date = year{yearNumber} / monthNumber / dayNumber;
    // Catches what the limits above let through: a month or day of 0, and days such as 30
    // February.
    if (!date.ok()) return std::nullopt;
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

std::string FormatDateTime(DateTime time, std::string_view pattern) {
    constexpr std::array<std::string_view, 6> kTokens{"yyyy", "MM", "dd", "HH", "mm", "ss"};
    const DateFields fields = FieldsOf(time);
    std::string text(pattern);
    for (std::size_t field = 0; field < kTokens.size(); ++field) {
        const std::string_view token = kTokens[field];
        // Replaces every occurrence. The search can resume at the same place, since the digits
        // just written never match a token. Case matters: MM is the month and mm the minute.
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
            // Pads with zeros to the token's length, so March becomes 03.
            text.replace(at, token.size(), fmt::format("{:0{}}", fields[field], token.size()));
        }
    }
    return text;
}

std::string GetSystemTime() {
    return FormatDateTime(Now());
}

std::string GetSystemDay() {
    return FormatDateTime(Now(), kDayPattern);
}

std::string GetFloorHour() {
    return FormatDateTime(floor<hours>(Now()));
}

std::string SystimeToDay(std::string_view time) {
    const auto parsed = ParseDateTime(time);
    return parsed ? FormatDateTime(*parsed, kDayPattern) : "";
}

// Above 0 when the end is still to come, below 0 when it has passed. Text order equals time order
// only if the end has the same zero-padded form as GetSystemTime.
int TimeCompare(std::string_view end) {
    return end.compare(GetSystemTime());
}

// Counts midnights passed, not spans of 24 hours: from 23:59 to 00:01 the next day is 1.
int DateDiff(DateTime dateStart, DateTime dateEnd) {
    return static_cast<int>((floor<days>(dateEnd) - floor<days>(dateStart)).count());
}

int DateDiff(std::string_view startDay, std::string_view endDay) {
    const auto start = ParseDateTime(startDay);
    const auto end = ParseDateTime(endDay);
    return start && end ? DateDiff(*start, *end) : 0;
}

// Times of day are ignored, so the result is a multiple of 86400. It is computed as a double
// because 24856 days would already overflow an int.
double DateDiffToSeconds(std::string_view startDay, std::string_view endDay) {
    return static_cast<double>(DateDiff(startDay, endDay)) * kSecondsPerDay;
}

int GetTimeSpan(std::string_view end) {
    return SecondsBetween(Now(), ParseDateTime(end));
}

int GetTimeSpan(std::string_view start, std::string_view end) {
    return SecondsBetween(ParseDateTime(start), ParseDateTime(end));
}

std::int64_t GetTimeStamp(std::string_view time) {
    // A parsed time has no fraction, so rounding only changes the unit. The default DateTime is
    // the epoch, which makes an unreadable text 0.
    return round<seconds>(ParseDateTime(time).value_or(DateTime{})).time_since_epoch().count();
}

std::string TimeAddSeconds(int seconds, std::string_view time) {
    const auto parsed = ParseDateTime(time);
    // The parameter hides the chrono type of the same name, hence the full qualification. The
    // result has a time even if the input had none: "2024-03-05" plus 90 gives "2024-03-05
    // 00:01:30".
    return parsed ? FormatDateTime(*parsed + std::chrono::seconds{seconds}) : "";
}

// 3725 gives "01:02:05" and 360000 gives "100:00:00". Below zero each nonzero part carries its own
// sign, so -5 gives "00:00:-05".
std::string SecondToHour(int second) {
    return fmt::format("{}:{}:{}", TwoDigits(second / 3600), TwoDigits(second % 3600 / 60),
                       TwoDigits(second % 60));
}

// The fraction is dropped: 75.9 gives "01:15".
std::string SecondToMin(double second) {
    const int whole = ToInt(second);
    return fmt::format("{}:{}", TwoDigits(whole / 60), TwoDigits(whole % 60));
}

}  // namespace Kestrune::Utils
