/*
 * Plays the small game against the desktop SDK and checks what comes back from adverts, purchases,
 * small print, analytics and vibration. The fixture launches the game with that SDK and hangs a
 * note on the callbacks, so that one list shows both which of them ran and in what order. A test
 * asks for something, taps inside the SDK's window or lets time pass, and then compares the list
 * with what it expects.
 */
#include "services/desktop/desktop_sdk.h"

#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "game/small_game.h"
#include "services/ads/ad_manager.h"
#include "services/ads/ad_player.h"
#include "services/desktop/analytics_file.h"
#include "services/desktop/sdk_window.h"
#include "services/sdk/velmora_sdk.h"
#include "services/sdk/velmora_sdk_callback.h"

namespace Kestrune {
namespace {

using namespace Engine;

struct DesktopSdkTest : testing::Test, SmallGame {
    DesktopSdkTest() : SmallGame({.realFonts = true}) {
        // The SDK has to be in the settings before Launch, so that the game starts with it.
        settings.sdk = std::make_shared<DesktopSdk>();
        Launch();
        Wait(1s);
        VelmoraSDKCallBack::Handlers& on = VelmoraSDKCallBack::On();
        on.OnRewardVideoShow.Add(&caller, Note("show"));
        on.OnRewardVideFinish.Add(&caller, Note("finish"));
        on.OnRewardVideoClose.Add(&caller, Note("close"));
        on.OnRewardVideoShowFail.Add(&caller, Note("reward failed"));
        on.OnInterstitialShow.Add(&caller, Note("interstitial"));
        on.OnInterstitialShowFail.Add(&caller, Note("interstitial failed"));
        on.OnInterstitialClose.Add(&caller, Note("interstitial closed"));
        on.OnBannerRemoved.Add(&caller, Note("banner removed"));
        on.OnPurchaseFail.Add(&caller, Note("purchase failed"));
    }

    // Only the pointer is captured, so the text must outlive the callback, as a literal does. The
    // note itself is a copy.
    std::function<void()> Note(const char* text) {
        return [this, text] { notes.emplace_back(text); };
    }
    // "paid" comes from the callback given to the request itself, apart from the SDK's own
    // handlers, so a test can tell a finished advert from a paid one.
    void AskForReward() { AdManager::instance().ShowRewardAd(0, {&caller, Note("paid")}); }
    Ref<SdkWindow> Window() { return Root().TryGetInChildren<SdkWindow>(); }
    // Needs an open window, since the result of Window() is used without a check.
    Ref<Node> InWindow(std::string_view name) { return Window()->GetNode().FindDescendant(name); }

    Object caller;
    std::vector<std::string> notes;
};

// The advert ends between 2.9 s and 3.1 s of waiting. Just before, the countdown reads 1 and the
// game's clock has not moved; just after, the reward is paid last, behind "close".
TEST_F(DesktopSdkTest, AnAdvertWatchedToTheEndPaysAndTheGameWaitsForIt) {
    const Seconds before = GetRuntime().Time();
    AskForReward();
    Wait(2.9s);
    EXPECT_EQ(GetRuntime().Time(), before);
    EXPECT_EQ(InWindow("Count")->Get<Text>()->GetText(), "1");
    EXPECT_THAT(notes, ElementsAre("show"));

    Wait(0.2s);
    EXPECT_THAT(notes, ElementsAre("show", "finish", "close", "paid"));
    EXPECT_FALSE(Window());
    EXPECT_GT(GetRuntime().Time(), before);
}

TEST_F(DesktopSdkTest, ClosingEarlyPaysNothingAndWorksWhileTheGameBlocksInput) {
    AskForReward();
    // Input is switched off before the tap, so the tap can only succeed if the window does not
    // depend on the game's event system.
    EventSystem::Current().SetEnabled(false);
    Tap(*InWindow("BtnClose"));
    // This is longer than the 3.1 s after which a watched advert has paid, so a late payment would
    // show up in the notes.
    Wait(4s);

    EXPECT_THAT(notes, ElementsAre("show", "close"));
    EXPECT_FALSE(EventSystem::Current().IsEnabled());
}

// The first interstitial holds the window. The three requests after it fail at once and are not
// queued: their notes come before "interstitial closed".
TEST_F(DesktopSdkTest, WhateverIsAskedForUnderAnOpenWindowFails) {
    AdManager::instance().ShowFullAd();
    AdManager::instance().ShowFullAd();
    AskForReward();
    ISAdplayer::Purchase("coin_1000");
    Wait(2.5s);

    EXPECT_THAT(notes, ElementsAre("interstitial", "interstitial failed", "reward failed", "purchase failed",
                                   "interstitial closed"));
    EXPECT_EQ(GetRuntime().timeScale, 1);
}

TEST_F(DesktopSdkTest, APurchaseIsMadeOnlyByConfirmingIt) {
    VelmoraSDK::PurchaseJson receipt;
    VelmoraSDKCallBack::On().OnPurchaseSuccess.Add(
        &caller, [&](const std::string& json) { receipt = VelmoraSDK::PurchaseJson::Parse(json); });

    ISAdplayer::Purchase("a_castle");
    ISAdplayer::Purchase("remove_ads");
    Tap(*InWindow("BtnCancel"));
    // Two requests and one cancelled window leave exactly one failure note for each request.
    EXPECT_THAT(notes, ElementsAre("purchase failed", "purchase failed"));
    EXPECT_FALSE(DataSaveManager::Player().noAd);

    ISAdplayer::Purchase("remove_ads");
    Tap(*InWindow("BtnConfirm"));
    EXPECT_TRUE(DataSaveManager::Player().noAd);
    EXPECT_EQ(notes.back(), "banner removed");
    EXPECT_EQ(receipt.productId, "remove_ads");
    EXPECT_EQ(receipt.purchaseTime, system.Now().time_since_epoch().count());
}

TEST_F(DesktopSdkTest, ThePagesOfSmallPrintFitAndCoverTheGameUntilClosed) {
    for (const auto show : {&VelmoraSDK::ShowPrivacyContentStatic, &VelmoraSDK::ShowTermsContentStatic}) {
        (VelmoraSDK::instance().*show)();
        const Ref<Node> body = InWindow("Body");
        // The text is measured against its box, which is why the fixture asks for real fonts.
        EXPECT_LE(body->Get<Text>()->PreferredSize(Axis::Vertical), body->Size().y);
        // Whatever is hit at this point must belong to the window, so a tap there cannot reach the
        // game underneath.
        EXPECT_TRUE(HitMap().At({-950, 530})->IsWithin(Window()->GetNode()));
        Tap(*InWindow("BtnClose"));
        EXPECT_FALSE(Window());
    }
}

TEST_F(DesktopSdkTest, TheBannerTakesNoTaps) {
    // Without this check, an empty hit map would also pass when there is no banner at all.
    ASSERT_TRUE(Root().Find("banner"));
    EXPECT_THAT(HitMap().Nodes(), IsEmpty());
}

TEST_F(DesktopSdkTest, AnalyticsFillTwoBoundedFilesOfJsonLines) {
    system.SetDate("2025-03-01 18:30:00");
    VelmoraSDK::instance().TrackEvent1("game_in");
    VelmoraSDK::instance().TrackEvent2("level_win", R"({"level":"007","id":12})");
    // An event without properties leaves the key out, and given properties are embedded as JSON,
    // not as a quoted string.
    EXPECT_EQ(data.Read(AnalyticsFile::kName),
              R"({"time":"2025-03-01 18:30:00","event":"game_in"}
{"time":"2025-03-01 18:30:00","event":"level_win","properties":{"level":"007","id":12}}
)");

    // Each name fills a tenth of the limit, so 35 events come to about 3.5 times the limit, more
    // than both files may hold together.
    const std::string longName(AnalyticsFile::kMaxBytes / 10, 'x');
    for (int event = 0; event < 35; ++event)
        VelmoraSDK::instance().TrackEvent1(longName + std::to_string(event));
    EXPECT_LE(data.Size(AnalyticsFile::kName), AnalyticsFile::kMaxBytes);
    EXPECT_LE(data.Size(AnalyticsFile::kOldName), AnalyticsFile::kMaxBytes);
    // The newest event, number 34, must be in the current file and be a whole line.
    EXPECT_TRUE(data.Read(AnalyticsFile::kName).value().ends_with("x34\"}\n"));
    EXPECT_EQ(http.requests.size(), 1U) << "only the configuration is asked for";
}

TEST_F(DesktopSdkTest, AVibrationPatternRepeatsUntilCancelled) {
    VelmoraSDK::instance().Vibrate(100, 400, 0);
    Wait(1s);
    VelmoraSDK::instance().VibrateCancel();
    Wait(1s);
    Deliver(EventId_Vibrate, 200);
    // Two rounds of 100 + 400 ms fill the first second, the cancel is recorded as 0 s, the next
    // second adds nothing, and the event's 200 becomes 0.2 s.
    EXPECT_THAT(system.vibrations, ElementsAre(0.4s, 0.4s, 0s, 0.2s));
}

}  // namespace
}  // namespace Kestrune
