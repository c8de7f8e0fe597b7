/*
 * Launches a whole game against a loopback server that gives good, broken or endless replies, and
 * checks what the game keeps of them. A table row holds the reply and the expected outcome; the
 * server's URL goes into the settings before launch, and the checks begin once the receive event
 * arrives, which follows a failed request too. A second test leaves the network out and measures
 * the weighted draw of the order by itself.
 */
#include "game/small_game.h"
#include "support/loopback_server.h"

namespace Kestrune {
namespace {

using Testing::LoopbackReply;
using enum LoopbackReply::Manner;

enum class Verdict { Used, Failed };

// The defaults are what the game ends up with when a reply supplies nothing usable, so a row names
// only the values that differ.
struct ReplyCase {
    const char* name;
    LoopbackReply reply;
    Verdict verdict;
    int coins = 30;
    int order = 1;
    int skipTime = 10;
};

void PrintTo(const ReplyCase& each, std::ostream* out) {
    *out << each.name;
}

/// A reply that gives 7 coins and has these members too.
LoopbackReply With(const std::string& members) {
    return {.body = R"({"data": {"default_coin": 7, )" + members + "}}"};
}

// A failed verdict doesn't undo the coins: the rows with faulty weights still expect 7, while
// replies without a readable record leave 30. In "Full" the whole weight lies on the third order,
// so the random draw is certain to give 3.
const ReplyCase kReplies[] = {
    {"Full", With(R"("level_order": "0, 0,1,0", "skip_trigger": "45,2", "new": [1])"), Verdict::Used, 7, 3,
     45},
    {"ErrorStatusWithARecord", {503, R"({"data": {"default_coin": 7}})"}, Verdict::Used, 7},
    {"WrongTypes", With(R"("level_order": 2, "skip_trigger": null, "GM": "yes")"), Verdict::Used, 7},
    {"CoinsBeyondAnInt", {.body = R"({"data": {"default_coin": 99999999999}})"}, Verdict::Used},
    {"ADrawOfItsOwn", With(R"("levelRandomIndex": 9)"), Verdict::Used, 7},
    {"ZeroWeights", With(R"("level_order": "0,0,0,0")"), Verdict::Used, 7},
    {"OneSkipNumber", With(R"("skip_trigger": "45")"), Verdict::Used, 7},
    {"SkipWords", With(R"("skip_trigger": "soon,often")"), Verdict::Used, 7},
    {"TooFewWeights", With(R"("level_order": "0,1")"), Verdict::Failed, 7},
    {"NegativeWeight", With(R"("level_order": "-1,2,0,0")"), Verdict::Failed, 7},
    {"WeightBeyondAnInt", With(R"("level_order": "0,99999999999,0,0")"), Verdict::Failed, 7},
    {"EmptyWeight", With(R"("level_order": "0,1,,0")"), Verdict::Failed, 7},
    {"Empty", {}, Verdict::Failed},
    {"NotJson", {404, "<html>\xff{0}"}, Verdict::Failed},
    {"NoData", {.body = R"({"default_coin": 7})"}, Verdict::Failed},
    {"DataIsNoObject", {.body = R"({"data": [7]})"}, Verdict::Failed},
    {"DeeplyNested", With(R"("x": )" + std::string(30000, '[') + std::string(30000, ']')), Verdict::Failed},
    {"Oversized", With(R"("ShareInfo": ")" + std::string(200000, 'x') + '"'), Verdict::Failed},
    {"HangsUp", {.manner = Abrupt}, Verdict::Failed},
    {"Endless", {.body = std::string(4096, ' '), .manner = Endless}, Verdict::Failed},
    {"Stalls", {.body = R"({"data": {)", .manner = Stalling}, Verdict::Failed},
};

class VexoReplyTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(VexoReplyTest, EndsWithAUsableRecord) {
    const ReplyCase& expected = GetParam();
    const Testing::LoopbackServer server(expected.reply);
    SmallGame game({.realNetwork = true});
    game.settings.configUrl = server.Url() + "/";
    game.Launch();
    ASSERT_TRUE(game.WaitFor(EventId_ReceiveVexo));

    // One request is expected whatever the reply, so a failure must not lead to a second try.
    EXPECT_THAT(server.Requests(),
                ElementsAre(fmt::format("GET /common/config/info?app_name=tavrelquin&version={} HTTP/1.1",
                                        Engine::Runtime::Version())));
    EXPECT_EQ(VexoConfig::instance().isReceiveTimeOut, expected.verdict == Verdict::Failed);
    EXPECT_EQ(game.log.Has("获取Vexo失败"), expected.verdict == Verdict::Failed);
    EXPECT_EQ(DataSaveManager::Player().coin, expected.coins);
    EXPECT_EQ(DataSaveManager::Player().levelIndex, expected.order);
    EXPECT_EQ(VexoConfig::instance().data.skipTime, expected.skipTime);
}

INSTANTIATE_TEST_SUITE_P(Replies, VexoReplyTest, testing::ValuesIn(kReplies),
                         testing::PrintToStringParamName());

TEST(VexoConfigTest, OrdersAreDrawnByTheirWeights) {
    constexpr int kDraws = 4000;
    // A fifth weight counts for the first order: 3 of 4 gives 0.75. The last weights add up to
    // 4294967294, more than a 32-bit int holds, and must still split evenly.
    const std::pair<const char*, std::array<double, 4>> cases[] = {
        {"1,2,0,1", {0.25, 0.5, 0, 0.25}},
        {"0,1,0,0,3", {0.75, 0.25, 0, 0}},
        {"0,2147483647,2147483647,0", {0, 0.5, 0.5, 0}},
    };
    const Testing::TestRun run;
    for (const auto& [weights, shares] : cases) {
        VexoConfigData config{.level_order = weights};
        std::array<double, 4> drawn{};
        for (int draw = 0; draw < kDraws; ++draw) {
            config.RandomLevel();
            // Orders count from 1, and `at` throws if a draw falls outside 1 to 4.
            drawn.at(config.levelRandomIndex - 1) += 1.0 / kDraws;
        }
        // With 4000 draws the standard deviation of a share of 0.5 is about 0.008, so a tolerance
        // of 0.03 rarely fails by chance.
        EXPECT_THAT(drawn, testing::Pointwise(testing::DoubleNear(0.03), shares)) << weights;
    }
}

}  // namespace
}  // namespace Kestrune
