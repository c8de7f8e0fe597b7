// Every message from the SDK to the game. Each runs the handlers of its field, in the order they were added.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Kestrune {

class VelmoraSDKCallBack final : public Engine::Component {
public:
    struct Handlers {
        Engine::Signal<> OnRewardVideFinish;
        Engine::Signal<> OnRewardVideoClose;
        Engine::Signal<> OnRewardVideoShow;
        Engine::Signal<const std::string&> OnRewardVideoShowFail;
        Engine::Signal<> OnInterstitialShow;
        Engine::Signal<const std::string&> OnInterstitialShowFail;
        Engine::Signal<> OnInterstitialClose;
        Engine::Signal<> OnBannerShow;
        Engine::Signal<const std::string&> OnBannerShowFail;
        Engine::Signal<> OnBannerRemoved;
        Engine::Signal<const std::string&> OnPurchaseSuccess;
        Engine::Signal<const std::string&> OnPurchaseFail;
    };

    /// They last for the run, and can be added before the receiver exists.
    static Handlers& On();

    /// The advert was watched to its end: the only road to a reward.
    void onRewardVideoFinish() const { On().OnRewardVideFinish(); }
    void onRewardVideoClose() const { On().OnRewardVideoClose(); }
    void onRewardVideoShow() const { On().OnRewardVideoShow(); }
    void onRewardVideoShowFail(const std::string& reason) const { On().OnRewardVideoShowFail(reason); }
    void onInterstitialShow() const { On().OnInterstitialShow(); }
    void onInterstitialShowFail(const std::string& reason) const { On().OnInterstitialShowFail(reason); }
    void onInterstitialClose() const { On().OnInterstitialClose(); }
    void onBannerShow() const { On().OnBannerShow(); }
    void onBannerShowFail(const std::string& reason) const { On().OnBannerShowFail(reason); }
    void onBannerRemoved() const { On().OnBannerRemoved(); }
    /// The text is a `VelmoraSDK::PurchaseJson`.
    void onPurchaseSuccess(const std::string& json) const { On().OnPurchaseSuccess(json); }
    /// Also when the player cancels.
    void onPurchaseFail(const std::string& reason) const { On().OnPurchaseFail(reason); }

private:
    void OnCreate() override;
};

}  // namespace Kestrune
