/*
 * Drives adverts on two levels: through AdManager in a small game whose sdk counts the calls it
 * gets, and through AdUtils with a player handed to it directly. A reward request leaves a
 * callback, the finish message marks it as earned, and the next tick pays it. Callbacks append a
 * letter to notes, so one string shows which ran, how often and in which order. The pacing tests
 * instead ask when an interstitial is allowed, by time or by levels played.
 */
#include <climits>

#include "game/small_game.h"
#include "services/ads/ad_manager.h"
#include "services/ads/ad_utils.h"

namespace Kestrune {
namespace {

struct AdvertsTest : SmallGameTest {
    static AdManager& Ads() { return AdManager::instance(); }
    // The callback is tied to caller and is dropped once that object is gone.
    Engine::Callback<> Note(char mark) {
        return {caller.get(), [this, mark] { notes += mark; }};
    }
    // Reports an advert watched to its end. The reward follows in a later Tick, not in this call.
    void ReportFinish() { GetRuntime().SendMessage("VelmoraSDKCallBack", "onRewardVideoFinish", ""); }

    // Held by pointer so that a test can destroy it while a reward is pending.
    std::unique_ptr<Engine::Object> caller = std::make_unique<Engine::Object>();
    std::string notes;
};

TEST_F(AdvertsTest, TheLatestRewardIsPaidOnceAndNeverInsideTheMessage) {
    Launch();
    Ads().ShowRewardAd(0, Note('a'));
    // Replaces the request before it, so only 'b' can be paid. The two reports that follow fall
    // into one tick and must pay it once.
    Ads().ShowRewardAd(0, Note('b'));
    ReportFinish();
    ReportFinish();
    EXPECT_EQ(notes, "");

    Tick();
    EXPECT_EQ(notes, "b");
    EXPECT_EQ(Ads().LastRewardTime(), GetRuntime().Time());
    // No request is open any more, so a further report pays nothing.
    ReportFinish();
    Tick(3);
    EXPECT_EQ(notes, "b");
}

TEST_F(AdvertsTest, ARewardWhoseCallerIsGoneIsDropped) {
    Launch();
    Ads().ShowRewardAd(0, Note('a'));
    caller.reset();
    ReportFinish();
    Tick();
    EXPECT_EQ(notes, "");
}

TEST_F(AdvertsTest, ARewardMayAskForTheNextAdvert) {
    Launch();
    // The callback makes a new request while it is being paid. The pending reward must be cleared
    // before the callback runs, or the new one would be lost.
    Ads().ShowRewardAd(0, {caller.get(), [this] { Ads().ShowRewardAd(0, Note('b')); }});
    for (int advert = 0; advert < 2; ++advert) {
        ReportFinish();
        Tick();
    }
    EXPECT_EQ(notes, "b");
}

TEST_F(AdvertsTest, TheCheatPaysAtOnceButNotBeforeTheStartUp) {
    Ads().SetCheat(true);
    Ads().ShowRewardAd(0, Note('a'));
    Launch();
    Ads().ShowRewardAd(0, Note('b'));
    // Paid without a tick and without reaching the sdk. The request made before Launch left no
    // mark.
    EXPECT_EQ(notes, "b");
    EXPECT_EQ(sdk->Count("showReward"), 0);
}

TEST_F(AdvertsTest, NoAdsSuppressesInterstitialsAndLetsTheCallerGoOn) {
    Launch();
    Ads().ShowFullAd(Note('a'));
    Ads().SetAdFree(true);
    Ads().ShowFullAd(Note('b'));
    // Without adverts the caller goes on at once. 'a' is absent because the first interstitial was
    // shown and has not been reported closed.
    EXPECT_EQ(notes, "b");
    EXPECT_EQ(sdk->Count("showInterstitial"), 1);
}

TEST_F(AdvertsTest, EachKindOfAdvertHoldsInterstitialsOffForItsOwnTime) {
    Launch();
    Configure(R"({"interad_newuser_protect": 0, "interad_cd": 4, "rewardad_protect": 2})");
    const auto secondsUntilAllowed = [this] {
        const Engine::Seconds start = GetRuntime().Time();
        EXPECT_TRUE(WaitUntil([] { return Ads().CanPlayFullAd(); }));
        return (GetRuntime().Time() - start).count();
    };
    secondsUntilAllowed();
    // The first wait is measured from the start of the game, so the cooldown of 4 already counts
    // from time zero.
    EXPECT_NEAR(GetRuntime().Time().count(), 4, 0.02);

    Ads().ShowRewardAd(0, {});
    ReportFinish();
    Tick();
    EXPECT_NEAR(secondsUntilAllowed(), 2, 0.02);
    Ads().ShowFullAd();
    EXPECT_NEAR(secondsUntilAllowed(), 4, 0.02);
}

TEST(AdPacingTest, InterstitialsFallDueByTheLevelsPlayed) {
    const struct {
        bool isReturning;
        int protectNew;
        int protectReturning;
        int every;
        // Each digit is a number of levels played at which an interstitial is allowed. With
        // protection 3 and every 2 that is 3, 5 and 7, and with every 0 only 3. An interval of -4
        // acts like 4, and INT_MIN must not overflow when subtracted.
        const char* dueAfter;
    } cases[] = {{false, 3, 0, 2, "357"},      {true, 3, 1, 3, "147"},        {false, 3, 0, 0, "3"},
                 {false, 0, 9, 1, "01234567"}, {false, 9999, 9999, 9999, ""}, {false, INT_MIN, 0, -4, "04"}};
    for (const auto& each : cases) {
        SmallGame game;
        game.Launch();
        if (each.isReturning) game.Relaunch();
        // Both time limits are zero, so only the number of levels decides.
        game.Configure(Json{
            {"interad_newuser_protect", each.protectNew},
            {"interad_protect", each.protectReturning},
            {"interad_perlv", each.every},
            {"interad_cd", 0},
            {"rewardad_protect",
             0}}.dump());
        std::string dueAfter;
        for (int played = 0; played < 8; ++played) {
            if (AdManager::instance().CanPlayFullAd()) dueAfter += std::to_string(played);
            SmallGame::Levels().OnLevelFail();
        }
        EXPECT_EQ(dueAfter, each.dueAfter);
    }
}

/// Never has an advert to show.
class FailingPlayer final : public IADPlayer {
public:
    explicit FailingPlayer(int& loads) : loads_(loads) {}
    bool LoadRewardAD() override {
        ++loads_;
        return false;
    }
    void ShowRewardAD(int /*id*/) override { ADD_FAILURE() << "showed an advert that is not loaded"; }
    void ShowFullScreenAD() override { ADD_FAILURE() << "showed an interstitial that failed to load"; }

private:
    // Counts in the test's own variable, since the player itself is given away to AdUtils.
    int& loads_;
};

TEST_F(AdvertsTest, FailedLoadsAreRetriedEverLessOftenUntilOneSucceeds) {
    int loads = 0;
    AdUtils::Init(std::make_unique<FailingPlayer>(loads), false, {.onRewardAdFail = Note('f')});
    AdUtils::ShowRewardAd(0, Note('a'));
    AdUtils::OnLoadFullAdError();
    AdUtils::ShowFullAd();
    EXPECT_EQ(notes, "f");

    const auto secondsWaited = [&] {
        AdUtils::OnLoadRewardAdError();
        int updates = 0;
        for (const int before = loads; loads == before && updates < 100; ++updates) AdUtils::AdUpDate(1s);
        // The update that starts the load is counted too and is taken off again. The limit of 100
        // ends the loop if no load ever comes.
        return updates - 1;
    };
    // The wait doubles up to 64 seconds and stays there. A successful load sets it back to 2.
    for (const int seconds : {2, 4, 8, 16, 32, 64, 64}) EXPECT_EQ(secondsWaited(), seconds);
    AdUtils::LoadRewardVideoAdScc();
    EXPECT_EQ(secondsWaited(), 2);
}

TEST_F(AdvertsTest, TheEmptyPlayerRewardsInTheNextUpdate) {
    AdUtils::Init(std::make_unique<EmptyAdPlayer>(), false);
    AdUtils::ShowRewardAd(0, Note('r'));
    AdUtils::ShowFullAd(Note('c'));
    // The interstitial's callback runs at once, the reward's only in the next update.
    EXPECT_EQ(notes, "c");
    AdUtils::AdUpDate(Engine::kTick);
    EXPECT_EQ(notes, "cr");
}

}  // namespace
}  // namespace Kestrune
