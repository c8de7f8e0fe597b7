/*
 * Carries out the game's SDK calls with windows, a banner and a log file of its own. `Call` picks
 * a handler by target and method name, and the outcome goes back through `Send` as messages, often
 * long after the call has returned. `window_` and `isOpening_` together allow one window at a
 * time, open or on its way. Neither `window_` nor `banner_` is cleared by hand, so the checks rely
 * on a `Ref` testing empty once its node is destroyed.
 */
#include "services/desktop/desktop_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "framework/core/config_data.h"
#include "framework/core/global_config.h"
#include "framework/ui/ui_manager.h"
#include "services/desktop/analytics_file.h"
#include "services/desktop/sdk_window.h"

namespace Kestrune {

using namespace Engine;
using Outcome = SdkWindow::Outcome;

namespace {

constexpr const char* kBusy = "another window is open";

// The receiver finds its method by the name in `message`, so the names must match those registered
// for `VelmoraSDKCallBack`. `text` stays empty for messages that carry nothing.
void Send(std::string_view message, std::string text = {}) {
    Runtime::Current().SendMessage(kSdkReceiver, message, std::move(text));
}

System& GetSystem() {
    return Runtime::Current().GetPlatform().system;
}

// Takes the bare name: "reward" loads "ui/sdk/reward". It throws rather than return an empty
// handle, so callers use the result unchecked.
Handle<Template> Layout(std::string_view layout) {
    const auto found = Runtime::Current().GetAssets().Load<Template>(fmt::format("ui/sdk/{}", layout));
    if (!found) throw Error("the SDK's layout {} is missing", layout);
    return found;
}

Ref<Node> Instantiate(std::string_view layout) {
    return Layout(layout)->Instantiate();
}

// A missing argument throws `std::out_of_range` and one of the other type
// `std::bad_variant_access`, so a malformed call never goes on with a made-up value.
const std::string& TextArgument(const SdkCall& call, std::size_t index) {
    return std::get<std::string>(call.arguments.at(index));
}

int IntArgument(const SdkCall& call, std::size_t index) {
    return std::get<int>(call.arguments.at(index));
}

/// Keeps the banner off a level, whose dialogue box lies along the same edge.
class DesktopBanner final : public Component {
    void Update() override {
        // Asked again on each update, so the strip returns by itself when the page closes.
        GetNode().Child("Strip")->SetActive(!UIManager::instance().IsShowView(UIConfig::kPlayGamePage));
    }
};

REGISTER_COMPONENT(DesktopBanner);

/// Null for a product that the shop does not sell.
const GameConfig::Game_ShopCfg* FindOffer(const std::string& productId) {
    // The result points into this table, so it must not be kept beyond the table's life. A table
    // that is not loaded counts as a shop with no offers.
    const auto& shop = GameConfig::ConfigData::instance().game_shop;
    if (!shop) return nullptr;
    for (const auto& offer : shop->configDataAdapter) {
        if (GlobalConfig::GetPurchaseID(offer.id) == productId) return &offer;
    }
    return nullptr;
}

}  // namespace

// The result is empty for every method; what a call leads to arrives as messages.
std::string DesktopSdk::Call(const SdkCall& call) {
    if (call.target == kSdkCommonClass) {
        CallCommon(call);
    } else {
        CallActivity(call);
    }
    return {};
}

void DesktopSdk::CallActivity(const SdkCall& call) {
    const std::string& method = call.method;
    if (method == "showReward") return ShowReward();
    if (method == "showInterstitial") return ShowInterstitial();
    if (method == "showBanner") return ShowBanner();
    if (method == "hideBanner") return HideBanner();
    if (method == "purchase") return Purchase(TextArgument(call, 0));
    if (method == "vibrate") return Vibrate(call);
    if (method == "vibrateCancel") return VibrateCancel();
    if (method == "requestReview")
        return Log::Info("A review was asked for; there is no store to show it in.");
    // No advertising brought the player here, so both are empty.
    if (method == "getUserPropertyCampaign" || method == "getUserPropertyCreative") return;
    throw Error("{} has no method {}", call.target, method);
}

void DesktopSdk::CallCommon(const SdkCall& call) {
    if (call.method == "UMEvent") {
        // The second argument is empty for an event without properties, but it must be there.
        AnalyticsFile::Append(TextArgument(call, 0), TextArgument(call, 1));
    } else if (call.method == "showPrivacyContentStatic") {
        // With another window open, `Open` returns null and the request is dropped without a
        // message.
        Open("privacy");
    } else if (call.method == "showTermsContentStatic") {
        Open("terms");
    } else {
        throw Error("{} has no method {}", call.target, call.method);
    }
}

// The messages come in a fixed order: Show once the poster is up, Finish only if it was accepted,
// then Close in either case. A handler of Close can therefore already know whether the reward was
// earned.
void DesktopSdk::ShowReward() {
    OpenInterlude("reward", "onRewardVideoShowFail", [this](SdkInterlude& interlude) {
        interlude.onClosed = {this, [](Outcome outcome) {
                                  if (outcome == Outcome::Accepted) Send("onRewardVideoFinish");
                                  Send("onRewardVideoClose");
                              }};
        Send("onRewardVideoShow");
    });
}

void DesktopSdk::ShowInterstitial() {
    OpenInterlude("interstitial", "onInterstitialShowFail", [this](SdkInterlude& interlude) {
        // The outcome is ignored, since no reward hangs on it.
        interlude.onClosed = {this, [] { Send("onInterstitialClose"); }};
        Send("onInterstitialShow");
    });
}

void DesktopSdk::ShowBanner() {
    // A banner that is already up stays as it is, and no second message is sent.
    if (banner_) return;
    banner_ = Instantiate("banner");
    banner_->KeepAcrossScenes();
    Send("onBannerShow");
}

void DesktopSdk::HideBanner() {
    if (!banner_) return;
    banner_->DestroyNow();
    Send("onBannerRemoved");
}

// Each request ends in one message: success, or a failure for an unknown product, a busy screen or
// a cancelled sheet. The product is looked up first, so no sheet opens for something that cannot
// be sold.
void DesktopSdk::Purchase(const std::string& productId) {
    const auto* offer = FindOffer(productId);
    if (!offer) return Send("onPurchaseFail", "the shop does not sell " + productId);
    const auto sheet = Open("purchase");
    if (!sheet) return Send("onPurchaseFail", kBusy);

    sheet->GetNode().Get<Text>("Sheet/Product")->SetText(offer->title);
    sheet->GetNode().Get<Text>("Sheet/Contents")->SetText(offer->des);
    // `productId` is captured by value because the call that owns the string is over by the time
    // the player answers.
    sheet->onClosed = {this, [this, productId](Outcome outcome) {
                           if (outcome == Outcome::Accepted) {
                               Send("onPurchaseSuccess", Receipt(productId));
                           } else {
                               Send("onPurchaseFail", "cancelled");
                           }
                       }};
}

// Builds the JSON that `VelmoraSDK::PurchaseJson::Parse` reads, so the member names must stay the
// same in both. The counter keeps orders apart within one clock reading: at time 1000 the first
// two are "desktop-1000-1" and "desktop-1000-2".
std::string DesktopSdk::Receipt(const std::string& productId) {
    const std::int64_t now = GetSystem().Now().time_since_epoch().count();
    const std::string order = fmt::format("desktop-{}-{}", now, ++ordersTaken_);
    const nlohmann::ordered_json receipt{
        {"orderId", order},   {"packageName", "kestrune"}, {"productId", productId}, {"purchaseTime", now},
        {"purchaseState", 0}, {"purchaseToken", order},    {"quantity", 1},          {"acknowledged", true}};
    return receipt.dump();
}

// One argument shakes at once; three are a rest, a shake and a loop, of which only the sign
// matters. `Vibrate(100, 400, 0)` shakes for 400 ms after a rest of 100 and again every 500 ms,
// while a loop of -1 does it once.
void DesktopSdk::Vibrate(const SdkCall& call) {
    // A new request replaces the old pattern; otherwise the two would overlap.
    if (vibrator_) vibrator_->CancelDelayed();
    const std::chrono::milliseconds first{IntArgument(call, 0)};
    if (call.arguments.size() == 1) return GetSystem().Vibrate(first);

    if (!vibrator_) vibrator_ = CreatePersistent<Component>("Vibrator");
    const std::chrono::milliseconds length{IntArgument(call, 1)};
    const auto shake = [length] { GetSystem().Vibrate(length); };
    if (IntArgument(call, 2) < 0) {
        vibrator_->After(first, shake);
    } else {
        vibrator_->Repeat(first, first + length, shake);
    }
}

void DesktopSdk::VibrateCancel() {
    if (vibrator_) vibrator_->CancelDelayed();
    // Cancelling the delayed calls stops only the shakes still to come, so a length of zero is
    // sent for one already under way.
    GetSystem().Vibrate(0s);
}

Ref<SdkWindow> DesktopSdk::Open(std::string_view layout) {
    if (window_ || isOpening_) return nullptr;
    // The root of the layout must carry an `SdkWindow` or a class derived from it.
    window_ = Instantiate(layout)->Get<SdkWindow>();
    return window_;
}

// An advert covers the screen with large pictures: it opens once they are decoded, so that no frame waits.
void DesktopSdk::OpenInterlude(std::string_view layout, std::string_view failure,
                               std::function<void(SdkInterlude&)> opened) {
    if (window_ || isOpening_) return Send(failure, kBusy);
    const Handle<Template> found = Layout(layout);
    std::vector<Handle<Sprite>> pictures = Runtime::Current().GetAssets().PicturesOf(*found);
    PrepareToDraw(pictures);
    // Set before the wait begins: if the callback ran at once, setting it afterwards would leave
    // it true and block every later window.
    isOpening_ = true;
    // The callback may run after this method has returned, so it owns a copy of the layout's name
    // instead of the view.
    WhenReadyToDraw(*this, std::move(pictures), kLongestPictureWait,
                    {this, [this, found, layout = std::string(layout), opened = std::move(opened)] {
                         // Must come before `Open`, which returns null while this is set. Nothing
                         // else can have taken `window_` during the wait, so the result is used
                         // unchecked.
                         isOpening_ = false;
                         const auto interlude = Open(layout).As<SdkInterlude>();
                         // Rewards and interstitials share this counter, so the posters take turns
                         // across both kinds.
                         interlude->ShowPoster(interludesShown_++);
                         opened(*interlude);
                     }});
}

}  // namespace Kestrune
