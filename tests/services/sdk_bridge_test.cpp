/*
 * Checks the traffic between the game and the SDK in both directions. Purchase messages sent to
 * the runtime must turn into grants on the event bus, while analytics and vibration must arrive at
 * a fake SDK that records its calls with their arguments. Most tests launch the game first; the
 * analytics test only connects the fake as host, so that nothing but its own events is recorded.
 */
#include "game/small_game.h"
#include "services/ads/ad_manager.h"
#include "services/analytics/game_track_event.h"
#include "services/sdk/velmora_sdk.h"

namespace Kestrune {
namespace {

constexpr const char* kCommon = "com.velmora.common.CommonSdk";

struct SdkBridgeTest : SmallGameTest {
    /// The grants that follow from the message, each with its shop id.
    std::string GrantsFor(const std::string& json) {
        const Engine::Object page;
        // All three handlers append to one string, so it records the order too: "coins2 save"
        // means that the coins were granted before the save.
        std::string grants;
        PubSubManager& bus = PubSubManager::instance();
        bus.Register(EventId_Purchease_NoAd_Success, &page,
                     [&](int id) { grants += fmt::format("noAds{} ", id); });
        bus.Register(EventId_Purchease_Coin_Success, &page,
                     [&](int id) { grants += fmt::format("coins{} ", id); });
        bus.Register(EventId_SaveAllData, &page, [&] { grants += "save"; });
        GetRuntime().SendMessage("VelmoraSDKCallBack", "onPurchaseSuccess", json);
        Tick();
        return grants;
    }
};

TEST_F(SdkBridgeTest, APurchaseIsGrantedByItsProduct) {
    Launch();
    EXPECT_EQ(GrantsFor(R"({"productId": "coin_10000"})"), "coins2 save");
    // Unknown fields, and a quantity of the wrong type, do not stop the grant.
    EXPECT_EQ(GrantsFor(R"({"extra": {}, "quantity": "one", "productId": "coin_5000"})"), "coins3 save");
    EXPECT_FALSE(DataSaveManager::Player().noAd);
    // One product can grant two things: no adverts under id 1 and coins under id 1, followed by a
    // single save.
    EXPECT_EQ(GrantsFor(R"({"productId": "remove_ads_plus"})"), "noAds1 coins1 save");
    EXPECT_TRUE(DataSaveManager::Player().noAd);
    EXPECT_EQ(GrantsFor(R"({"productId": "remove_ads"})"), "noAds5 save");
}

TEST_F(SdkBridgeTest, APurchaseOfNothingKnownIsLoggedAndGrantsNothing) {
    Launch();
    // In turn: wrong case, an id that is no string, no id, no object, no text and broken JSON.
    for (const char* json : {R"({"productId": "COIN_10000"})", R"({"productId": 2})", "{}", "[]", "", "{"}) {
        EXPECT_EQ(GrantsFor(json), "") << json;
        // Taking the errors empties the list, so each round counts only its own.
        EXPECT_EQ(log.TakeErrors().size(), 1U) << json;
    }
}

TEST_F(SdkBridgeTest, NoAdsBoughtWhileNoPageListensSurvivesARestart) {
    Launch();
    // Sent directly and not through GrantsFor, so the test registers no listener for the grant.
    GetRuntime().SendMessage("VelmoraSDKCallBack", "onPurchaseSuccess", R"({"productId": "remove_ads"})");
    EXPECT_EQ(sdk->Count("hideBanner"), 1);

    // Cleared so that the last check sees only the calls of the second launch.
    sdk->calls.clear();
    Relaunch();
    EXPECT_TRUE(AdManager::instance().IsNoAd);
    EXPECT_THAT(sdk->calls, IsEmpty());
}

TEST_F(SdkBridgeTest, AnalyticsReachTheSdkAsCompactJsonInTheOrderGiven) {
    VelmoraSDK::instance().SetHost(sdk);
    // Sent before a tracker exists, this event is dropped and must be missing from the calls
    // below.
    GameTrackEvent::TrackEvent("before_any_tracker");
    GameTrackEventFactory::Create();
    GameTrackEvent::TrackEvent(GameTrackEventConfig::game_in);
    GameTrackEvent::TrackEvent(
        GameTrackEventConfig::unlock_all,
        {{"num", 2}, {"level", GameTrackEventConfig::GetLevelID(7)}, {"id", 12}, {"type", 1}});
    GameTrackEvent::TrackEvent("odd",
                               {{"level", GameTrackEventConfig::GetLevelID(1000)}, {"said", "\"no\"\n"}});

    // Properties keep the order given and are not sorted. Level ids are padded to three digits, so
    // 7 becomes "007" while 1000 stays whole, and an event without properties sends an empty
    // string.
    EXPECT_THAT(
        sdk->calls,
        ElementsAre(
            SdkCall{kCommon, "UMEvent", {"game_in", ""}},
            SdkCall{kCommon, "UMEvent", {"unlock_all", R"({"num":2,"level":"007","id":12,"type":1})"}},
            SdkCall{kCommon, "UMEvent", {"odd", R"({"level":"1000","said":"\"no\"\n"})"}}));
}

TEST_F(SdkBridgeTest, VibrationGoesToTheActivityAndItsAnswersComeBack) {
    Launch();
    Deliver(EventId_Vibrate, 200);
    EXPECT_EQ(sdk->calls.back(), (SdkCall{"activity", "vibrate", {200}}));
    EXPECT_EQ(VelmoraSDK::instance().GetUserPropertyCampaign(), "result of getUserPropertyCampaign");
}

}  // namespace
}  // namespace Kestrune
