// Every call from the game into the SDK. No call reports a status: results come back as the messages of
// `VelmoraSDKCallBack`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/singleton.h"
#include "services/sdk/sdk_host.h"

namespace Kestrune {

class VelmoraSDK final : public Singleton<VelmoraSDK> {
public:
    /// What "onPurchaseSuccess" carries.
    struct PurchaseJson {
        std::string orderId;
        std::string packageName;
        std::string productId;
        std::int64_t purchaseTime = 0;
        int purchaseState = 0;
        std::string purchaseToken;
        int quantity = 0;
        bool acknowledged = false;

        /// Missing members keep their defaults. Throws unless the text is a JSON object.
        static PurchaseJson Parse(std::string_view text);
    };

    void SetHost(std::shared_ptr<SdkHost> host) { host_ = std::move(host); }

    /// Makes the receiver and finds the activity.
    void Init();

    // Calls of the activity. They throw before `Init`.
    void ShowReward() { CallActivity("showReward"); }
    void ShowInterstitial() { CallActivity("showInterstitial"); }
    void ShowBanner() { CallActivity("showBanner"); }
    void HideBanner() { CallActivity("hideBanner"); }
    void Purchase(const std::string& productId) { CallActivity("purchase", {productId}); }
    /// In milliseconds.
    void Vibrate(int time) { CallActivity("vibrate", {time}); }
    /// Rests for `time1` and shakes for `time2`; with a `loop` of 0 or more, until cancelled.
    void Vibrate(int time1, int time2, int loop) { CallActivity("vibrate", {time1, time2, loop}); }
    void VibrateCancel() { CallActivity("vibrateCancel"); }
    void RequestReview() { CallActivity("requestReview"); }
    std::string GetUserPropertyCampaign() { return CallActivity("getUserPropertyCampaign"); }
    std::string GetUserPropertyCreative() { return CallActivity("getUserPropertyCreative"); }

    // Calls of the common class.
    void ShowPrivacyContentStatic() { CallCommon("showPrivacyContentStatic"); }
    void ShowTermsContentStatic() { CallCommon("showTermsContentStatic"); }
    void TrackEvent1(const std::string& name) { TrackEvent2(name, ""); }
    void TrackEvent2(const std::string& name, const std::string& json) {
        CallCommon("UMEvent", {name, json});
    }

    /// The SDK has no splash advert.
    void ShowSplash() {}

private:
    using Arguments = std::vector<SdkCall::Argument>;

    std::string CallActivity(std::string method, Arguments arguments = {});
    void CallCommon(std::string method, Arguments arguments = {});

    std::shared_ptr<SdkHost> host_;
    /// The activity, from `Init` on.
    std::optional<std::string> jo;
};

}  // namespace Kestrune
