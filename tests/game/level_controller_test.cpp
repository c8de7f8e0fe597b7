/*
 * Plays levels through events and checks how progress is kept when they are completed, failed,
 * skipped, locked or reordered. The record keys progress by pack id and `cfgIndex`, not by row, so
 * a state follows its level when rows change places. Start-up applies the stored order, and the
 * configuration reply may then pick another and rebuild the list. The tests compare the live
 * states with the saved record.
 */
#include <climits>

#include "game/small_game.h"

namespace Kestrune {
namespace {

// The 1 in second place selects the variant table "2", which lists the levels as D, C, B, A.
constexpr const char* kSecondOrder = R"({"level_order": "0,1,0,0"})";

struct LevelControllerTest : SmallGameTest {
    static LevelSaveData& Saved() { return DataSaveManager::Levels(); }
    /// The levels that have a countdown other than their own, in the order of play: "B60".
    static std::string WrongTimes() {
        std::string wrong;
        for (const PackPtr& pack : Levels().packList()) {
            for (const LevelPtr& level : Levels().GetLevelList(pack)) {
                const char letter = Letter(level);
                // Variant rows carry 60 s, so a time taken over along with the order would show up
                // here, as " D60".
                if (level->Cfg().time != TimeOf(letter))
                    wrong += fmt::format(" {}{}", letter, level->Cfg().time);
            }
        }
        return wrong;
    }
    static int Stored(char letter) {
        // The key is the level's `cfgIndex`, so D is found under "3" wherever it stands in the
        // order. A missing key throws.
        return Saved().completeIds.at("10001").at(std::to_string(letter - 'A'));
    }
    /// Every start opens all levels, so only a test can lock them.
    static void Lock(std::string_view letters) {
        for (const char letter : letters) Level(letter)->levelState = LevelState::Locked;
    }
    void LaunchWithTwoPacks(int unlockCountOfSecond) {
        PutLevels("", "ABcd");
        PutPacks({{10001, 0}, {10002, unlockCountOfSecond}});
        Launch();
    }
};

TEST_F(LevelControllerTest, EveryLevelIsOpenThoughTheRecordSaysLocked) {
    LaunchWithTwoPacks(4);
    EXPECT_EQ(States(), "A1 B1 c1 d1");
    EXPECT_EQ(Current(), 'A');
    EXPECT_EQ(Json(Saved().completeIds).dump(), R"({"10001":{"0":1,"1":0,"2":0,"3":0},"10002":{"2":0}})");
    // A new record's completion count starts at 4, which already meets this pack's 4.
    EXPECT_TRUE(Levels().IsPackUnlock(Levels().packList().at(1)));
}

TEST_F(LevelControllerTest, APackWithoutLevelsIsListedAndPassedOver) {
    PutPacks({{10001, 0}, {10002, 0}});
    Launch();
    log.ExpectError("错误，没有这个关卡数据.");
    EXPECT_THAT(Levels().GetLevelList(Levels().packList().at(1)), IsEmpty());

    Complete('D');
    Deliver(EventId_StartNextLevel);
    EXPECT_EQ(Current(), 'A');
}

TEST_F(LevelControllerTest, OnlyTheFirstCompletionCounts) {
    Launch();
    // Start-up has opened B, so it is locked here to show that completing A opens it.
    Lock("B");
    Complete('A');
    Complete('A');

    EXPECT_EQ(Saved().completeLevelCount, 5);
    EXPECT_EQ(Levels().CurrentPackData()->completeLevelCount, 1);
    EXPECT_EQ(Levels().CurrentPlayLevelCount(), 2);
    EXPECT_EQ(States(), "A3 B1 C1 D1");
    EXPECT_EQ(Stored('B'), 1);
    EXPECT_THAT(preferences.GetString("LevelSaveData0"), testing::HasSubstr(R"("0": 3)"));
}

TEST_F(LevelControllerTest, FailingAndSkippingNeverUndoACompletion) {
    Launch();
    Complete('A');
    Complete('B');
    for (const char letter : {'A', 'C'}) {
        Enter(letter);
        Deliver(EventId_LevelFail);
    }
    for (const char letter : {'B', 'D'}) Deliver(EventId_SkipLevel, Level(letter));
    EXPECT_EQ(Levels().CurrentPlayLevelCount(), 4);

    Relaunch();
    EXPECT_EQ(States(), "A3 B3 C2 D2");
    EXPECT_EQ(Levels().CurrentPackData()->completeLevelCount, 4);
    EXPECT_EQ(Levels().GetUnlockCount(Levels().CurrentPackData()), 2);
}

TEST_F(LevelControllerTest, NextCrossesPacksAndStartsTheLastOneOver) {
    LaunchWithTwoPacks(0);
    // Completing c beforehand makes it a repeat. From A the steps give B, c, d and c again,
    // because the end of the last pack leads back to that pack's start, not to A.
    Complete('c');
    Enter('A');
    std::string visited;
    for (int step = 0; step < 4; ++step) {
        Deliver(EventId_StartNextLevel);
        EXPECT_THAT(events, ElementsAre(EventId_StartNextLevel, EventId_LoadNewLevel, EventId_SaveAllData));
        visited += fmt::format("{}{} ", Current(), Levels().CurrentLevelData()->isFirsPlay ? "" : "(again)");
    }
    EXPECT_EQ(visited, "B c(again) d c(again) ");
    EXPECT_EQ(Json(Saved().completeIds["10002"]).dump(), R"({"2":3,"3":1})");
}

TEST_F(LevelControllerTest, ALockedPackBarsTheWayUntilEnoughIsComplete) {
    LaunchWithTwoPacks(6);
    Lock("c");
    bool isLocked = false;

    Complete('B');
    EXPECT_FALSE(Levels().CanGoNextLevel(isLocked));
    EXPECT_TRUE(isLocked);
    EXPECT_EQ(States(), "A1 B3 c0 d1");

    // The count starts at 4: B made it 5, short of the required 6, and A makes it 6. Completing B
    // again adds nothing, but it returns to the end of the pack and opens c.
    Complete('A');
    Complete('B');
    EXPECT_TRUE(Levels().CanGoNextLevel(isLocked));
    EXPECT_FALSE(isLocked);
    EXPECT_EQ(States(), "A3 B3 c1 d1");
}

TEST_F(LevelControllerTest, AnUnknownIdReloadsTheCurrentLevel) {
    Launch();
    Enter('C');
    Deliver(EventId_LoadLevelById, 999);
    EXPECT_EQ(Current(), 'C');
    EXPECT_THAT(events, ElementsAre(EventId_LoadLevelById, EventId_LoadNewLevel));
}

TEST_F(LevelControllerTest, ATemporaryUnlockEndsOnTheNextCalendarDay) {
    Launch();
    Lock("CD");
    system.SetDate("2025-03-01 23:58:07");
    Deliver(EventId_UnlockAllLevel);
    EXPECT_EQ(DataSaveManager::Player().lastUnlockTime, "2025-03-01 23:58:07");
    Deliver(EventId_UnlockOneLevel, Level('C'));

    Relaunch();
    EXPECT_EQ(States(), "A1 B1 C1 D1");
    EXPECT_EQ(DataSaveManager::Player().levelAdCount, 3);

    // Less than three minutes later, but a new date. D locks again although start-up opens the
    // levels, while C stays open through its own unlock.
    system.SetDate("2025-03-02 00:01");
    Relaunch();
    EXPECT_EQ(States(), "A1 B1 C1 D0");
    EXPECT_EQ(Stored('D'), 0);
    EXPECT_EQ(DataSaveManager::Player().levelAdCount, 0);
    EXPECT_THAT(Saved().tempUnlockIds, IsEmpty());
}

TEST_F(LevelControllerTest, CountersStayWithinTheirBounds) {
    Launch();
    // Hit points already stand at 5, so the plain sum would not fit an int, yet the result must be
    // the maximum of 5.
    Deliver(EventId_LevelHpChange, INT_MAX);
    EXPECT_EQ(Saved().levelHps.at("11"), 5);
    Deliver(EventId_LevelHpChange, -7);
    EXPECT_EQ(Saved().levelHps.at("11"), 0);
    EXPECT_THAT(events, testing::Contains(EventId_LevelFail));

    Deliver(EventId_MedalCountChange, 12);
    Deliver(EventId_BoxChange, 120);
    EXPECT_EQ(std::pair(Saved().boxCount, Saved().medalCount), std::pair(99, 10));
    // A box change of 1 clears the medals even with the boxes full at 99; the change of 120 left
    // them at 10.
    Deliver(EventId_BoxChange, 1);
    EXPECT_EQ(std::pair(Saved().boxCount, Saved().medalCount), std::pair(99, 0));
}

TEST_F(LevelControllerTest, ProgressFollowsItsLevelThroughAChangeOfOrder) {
    Launch();
    Complete('A');
    Relaunch();
    Configure(kSecondOrder);
    EXPECT_EQ(States(), "D1 C1 B1 A3");
    EXPECT_EQ(Current(), 'D');
    EXPECT_EQ(WrongTimes(), "");

    // The stored order is in force, with the right progress, before any reply.
    Relaunch();
    EXPECT_EQ(States(), "D1 C1 B1 A3");

    // The first order rewrites nothing.
    Configure("{}");
    EXPECT_EQ(States(), "D1 C1 B1 A3");
    EXPECT_EQ(DataSaveManager::Player().levelIndex, 1);
}

TEST_F(LevelControllerTest, EveryLevelKeepsItsOwnCountdownInEveryOrder) {
    Launch();
    Configure(kSecondOrder);
    EXPECT_EQ(States(), "D1 C1 B1 A1");
    EXPECT_EQ(WrongTimes(), "");

    // The stored order rewrites the table at start-up, and the reply's rewrites that, from a table without
    // times.
    Relaunch();
    Configure(R"({"level_order": "0,0,1,0"})");
    EXPECT_EQ(States(), "B1 A1 D1 C1");
    EXPECT_EQ(WrongTimes(), "");
}

TEST_F(LevelControllerTest, ALateReplyLeavesTheOpenLevelCurrent) {
    Launch();
    // Both pointers date from before the list is rebuilt. The open level stays current with its
    // reduced hit points, and completing it marks C in the new list, where B comes next.
    const LevelPtr open = Level('C');
    const LevelPtr listed = Level('A');
    Deliver(EventId_PlayLevelData, open);
    Deliver(EventId_LevelHpChange, -2);

    Configure(kSecondOrder);
    EXPECT_EQ(Levels().CurrentLevelData(), open);
    EXPECT_EQ(Letter(open), 'C');
    EXPECT_EQ(open->hp, 3);
    EXPECT_EQ(Letter(listed), 'A');

    Deliver(EventId_LevelComplete, open);
    Deliver(EventId_StartNextLevel);
    EXPECT_EQ(States(), "D1 C3 B1 A1");
    EXPECT_EQ(Current(), 'B');
}

TEST_F(LevelControllerTest, ACompletionBetweenTheRewriteAndTheRebuildGoesToItsOwnLevel) {
    Launch();
    Enter('A');
    // The index is set directly and both events are published before a single Tick, so the
    // completion arrives after the reply has changed the table but before the list is rebuilt.
    VexoConfig::instance().data.levelRandomIndex = 2;
    Publish(EventId_ReceiveVexo);
    Publish(EventId_LevelComplete, Level('A'));
    Tick();
    EXPECT_EQ(States(), "D1 C1 B1 A3");
}

TEST_F(LevelControllerTest, TablesOfUnequalLengthRewriteWhatTheyShare) {
    PutLevels("2", "DCBAEF");
    PutLevels("4", "BA");
    Launch();
    // Table "4" has two rows, so B and A change places while C and D stay. Table "2" has six, of
    // which E and F are left out.
    Configure(R"({"level_order": "0,0,0,1"})");
    EXPECT_EQ(States(), "B1 A1 C1 D1");
    EXPECT_EQ(WrongTimes(), "");

    Relaunch();
    Configure(kSecondOrder);
    EXPECT_EQ(States(), "D1 C1 B1 A1");
}

}  // namespace
}  // namespace Kestrune
