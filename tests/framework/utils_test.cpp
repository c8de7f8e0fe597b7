/*
 * Exercises helpers for dates, durations, rolling numbers, hardware classes, shuffling and JSON.
 * The tests set the clock, the environment and the files first, because the helpers read them when
 * called. Failures are handled in two ways: an unreadable date gives a neutral result, while
 * malformed JSON or a wrong key throws.
 */
#include "framework/core/utils.h"

#include <set>

#include "engine/ui/text.h"
#include "framework/core/date_extension.h"
#include "framework/core/encryption.h"
#include "framework/core/json_utils.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

using namespace Utils;
using UtilsTest = FrameworkTest;

TEST_F(UtilsTest, DatesAreOnTheLocalClock) {
    system.utcOffset = 15h;
    system.SetDate("2024-03-09 14:37:05");
    EXPECT_EQ(GetSystemTime(), "2024-03-09 14:37:05");
    EXPECT_EQ(GetSystemDay(), "2024-03-09");
    EXPECT_EQ(GetFloorHour(), "2024-03-09 14:00:00");
    // The stamp is shown in UTC, unlike the texts above: 14:37:05 less 15 hours is 23:37:05 of the
    // day before.
    EXPECT_EQ(DateExtension::StampToYMDHMScn(DateExtension::TimeStamp()), "2024年03月08日 23时37分05秒");
    EXPECT_LT(TimeCompare("2024-03-09 14:37:04"), 0);

    system.Advance(0.5s);
    // It is now 14:37:05.5, so the spans are 54.5 and -5.5 seconds, and both are cut towards zero.
    EXPECT_EQ(GetTimeSpan("2024-03-09 14:38"), 54);
    EXPECT_EQ(GetTimeSpan("2024-03-09 14:37"), -5);
    // A span too long for an int stops at the largest int and does not wrap around.
    EXPECT_EQ(GetTimeSpan("9999-01-01"), std::numeric_limits<int>::max());
}

TEST_F(UtilsTest, DateArithmeticGoesByTheCalendar) {
    // Calendar days are counted, not elapsed time, so two minutes across midnight make one day.
    EXPECT_EQ(DateDiff("2024-02-28 23:59:00", "2024-02-29 00:01:00"), 1);
    // The time of day is ignored, and 2024 has a 29 February, so the dates are two days apart. The
    // result is negative because the second date is the earlier one.
    EXPECT_EQ(DateDiffToSeconds("2024/3/1", "2024-02-28 12:00"), -2 * 86400);
    EXPECT_EQ(TimeAddSeconds(61, "2023-12-31 23:59:00"), "2024-01-01 00:00:01");
    EXPECT_EQ(GetTimeStamp("1970-01-02 00:00:01"), 86401);
}

TEST_F(UtilsTest, AnUnreadableDateIsNeutral) {
    // Each text breaks another rule. Month 257, for example, would turn into January if it were
    // cut to eight bits, and an hour without minutes is no time.
    for (const char* text : {"", "soon", "2023-02-29", "2024-257-01", "2024-03", "2024-03-09 24:00",
                             "2024-03-09 14", "2024-03-09 14:37:05 x", "-2024-03-09", "99999999999-01-01"}) {
        EXPECT_FALSE(ParseDateTime(text)) << text;
        EXPECT_EQ(DateDiffToSeconds(text, "2024-03-09"), 0) << text;
        EXPECT_EQ(GetTimeSpan(text), 0) << text;
        EXPECT_EQ(SystimeToDay(text), "") << text;
    }
}

TEST_F(UtilsTest, DurationsAndOtherTexts) {
    // Fractions are cut towards zero and each part of a negative duration carries its own sign.
    // 86700 seconds are one day and 300 seconds: the empty hours are left out, but the seconds are
    // always shown.
    const std::vector<std::pair<std::string, std::string>> cases{
        {SecondToHour(3661), "01:01:01"},
        {SecondToHour(360000), "100:00:00"},
        {SecondToHour(-3661), "-01:-01:-01"},
        {SecondToMin(75.9), "01:15"},
        {SecondToMin(6000), "100:00"},
        {SecondToMin(-0.9), "00:00"},
        {SecondToMin(-1.5), "00:-01"},
        {DateExtension::SecoundToDHMS(0), "00秒"},
        {DateExtension::SecoundToDHMS(3661), "01时01分01秒"},
        {DateExtension::SecoundToDHMS(86700), "1天05分00秒"},
        {DateExtension::GetTimeStrType(0, 0), "01/01 00:00"},
        {DateExtension::GetTimeStrType(-1, 1), "1969/12/31 23:59:59"},
        {DateExtension::Pad(123, 2), "123"},
        {MergeStr("3", {"/", "9"}), "3/9"},
        {TextToSpriteText("1二"), "<sprite=1><sprite=二>"},
    };
    for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST_F(UtilsTest, ANumberRollsToOneDecimalWithTiesToEven) {
    const auto label = Build("Text: {}")->Get<Text>();
    // 12.25 is exact in binary and therefore a true tie, which goes to the even 12.2. A whole
    // number shows no decimal, and a tiny negative one shows no minus sign.
    for (const auto& [end, shown] : {std::pair{12.25F, "12.2%"}, {12.0F, "12%"}, {-0.01F, "0%"}}) {
        DoTextNumberRoll(5, end, "%", 1s, label, {&owner, Note("done")});
        Wait(1s);
        EXPECT_EQ(label->GetText(), shown);
        EXPECT_THAT(TakeTrail(), ElementsAre("done"));
    }
}

TEST_F(UtilsTest, HardwareIsRatedInThreeClasses) {
    // A single low figure costs the top class: 3 in the second place gives 2 although the other
    // figures are higher than in the first case.
    for (const auto& [hardware, quality] : {std::pair{Hardware{1800, 4, 3000}, 4},
                                            {{1500, 8, 1500}, 0},
                                            {{1400, 4, 3000}, 2},
                                            {{2000, 3, 4000}, 2}}) {
        InitPhoneType(hardware);
        EXPECT_EQ(QualityLevel(), quality);
    }
}

TEST_F(UtilsTest, AShuffleCanGiveEveryOrder) {
    std::set<std::vector<int>> orders;
    // Three items have six orders. With a fair shuffle, the chance that 100 tries miss one of them
    // is below one in ten million.
    for (int i = 0; i < 100; ++i) orders.insert(RandomSortList<int>({1, 2, 3}));
    EXPECT_EQ(orders.size(), 6U);
}

struct Tally {
    int count = 0;
    // The list points into this object, so it must not be used after the object is gone.
    JsonMembers Members() { return {{"count", &count}}; }
};

TEST_F(UtilsTest, AReplyIsReadFromItsDataMemberWithinADepthLimit) {
    // The count outside "data" is ignored. No reply at all gives nothing, but a reply without
    // "data" throws.
    EXPECT_EQ(ReadVexoJson<Tally>(R"({"count": 1, "data": {"count": 2}})")->count, 2);
    EXPECT_FALSE(ReadVexoJson<Tally>(std::nullopt));
    EXPECT_ANY_THROW(ReadVexoJson<Tally>(R"({"count": 1})"));

    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still allowed, and one level more is refused.
    EXPECT_NO_THROW(ParseJson(nested(kMaxJsonDepth)));
    EXPECT_THROW(ParseJson(nested(kMaxJsonDepth + 1)), Error);
    // The escaped quote does not end the string, so the 99 brackets after it are text and add no
    // depth.
    EXPECT_NO_THROW(ParseJson(R"("\")" + std::string(99, '[') + '"'));
}

TEST_F(UtilsTest, EncryptedJsonNeedsTheRightKey) {
    // Made by `openssl enc -aes-256-ecb -base64`.
    files.Put("secret.txt", "ZddSKOWsjPekE5QYxfOnDN==\n");
    // No key has been set yet, which is an error of its own.
    EXPECT_THROW(ReadJsonData("secret"), Error);
    // The reference stays bound to the entry in the environment, so each assignment below changes
    // the key for the next read.
    std::string& key = system.environment["KESTRUNE_AES_KEY"];
    // The second key has the right length, so it is the decrypted result that has to be refused.
    for (const char* wrong : {"short", "99999999999999999999999999999999"}) {
        key = wrong;
        EXPECT_THROW(ReadJsonData("secret"), Error);
    }

    key = "01234567890123456789012345678901";
    EXPECT_EQ(ReadJsonData<Tally>("secret")->count, 3);
    EXPECT_EQ(JsonDataToInt32(ReadJsonData("secret")["count"]), 3);
    // A missing file gives an empty result and does not throw, unlike one that cannot be
    // decrypted.
    EXPECT_FALSE(ReadJsonData<Tally>("missing"));
    for (const char* bad : {"abc", "a=bc", "!!!!", "===="})
        EXPECT_THROW(Encryption::DecryptString(bad), Error) << bad;
}

}  // namespace
}  // namespace Kestrune
