// The SDK of a desktop, where there is no advert network and no store. Adverts are posters from the game's
// own world, purchases are free, and analytics stay in a file in the data folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "services/sdk/sdk_host.h"

namespace Kestrune {

class SdkWindow;
class SdkInterlude;

class DesktopSdk final : public SdkHost, public Engine::Object {
public:
    std::string CurrentActivity() const override { return "desktop"; }
    /// Throws for a method that the target does not have.
    std::string Call(const SdkCall& call) override;

private:
    void CallActivity(const SdkCall& call);
    void CallCommon(const SdkCall& call);

    void ShowReward();
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void Purchase(const std::string& productId);
    void Vibrate(const SdkCall& call);
    void VibrateCancel();

    /// Empty while another window is open.
    Engine::Ref<SdkWindow> Open(std::string_view layout);
    /// Opens a poster and a countdown, or sends `failure` if another window is open or opening.
    void OpenInterlude(std::string_view layout, std::string_view failure,
                       std::function<void(SdkInterlude&)> opened);
    std::string Receipt(const std::string& productId);

    Engine::Ref<SdkWindow> window_;
    Engine::Ref<Engine::Node> banner_;
    /// Owns the delayed calls of a vibration pattern.
    Engine::Ref<Engine::Component> vibrator_;
    int interludesShown_ = 0;
    /// While an advert waits for its pictures.
    bool isOpening_ = false;
    int ordersTaken_ = 0;
};

}  // namespace Kestrune
