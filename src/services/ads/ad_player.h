// The back-ends under `AdUtils`, which they answer through its reports, and the store calls.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace Kestrune {

/// The operations that have a body here are those that a player may have no use for.
class IADPlayer : public Engine::Object {
public:
    virtual void Init(bool /*showSplash*/) {}
    /// Whether a rewarded advert counts as loaded.
    virtual bool LoadRewardAD() { return true; }
    virtual void ShowRewardAD(int id) = 0;
    virtual void CheckRewardAD() {}
    virtual void LoadFullScreenAD() {}
    virtual void ShowFullScreenAD() = 0;
    virtual void ShowSplash() {}
    virtual void LoadBanner() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
};

/// Shows nothing, and rewards at once.
class EmptyAdPlayer final : public IADPlayer {
public:
    void ShowRewardAD(int id) override;
    void ShowFullScreenAD() override;
};

/// The player in use. It drives the SDK, and turns its messages into rewards and purchases.
class ChannelTarselAdplayer : public IADPlayer {
public:
    void Init(bool showSplash) override;
    void ShowRewardAD(int id) override;
    void LoadFullScreenAD() override;
    void ShowFullScreenAD() override;
    void ShowBanner() override;
    void HideBanner() override;
};

/// The same player with a splash, and the way into the store.
class ISAdplayer final : public ChannelTarselAdplayer {
public:
    static constexpr int kFromHomePage = 1;
    static constexpr int kFromShopPage = 2;

    /// Where the last no-ads purchase was started. Assign to it before `Purchase`.
    static int& NoADSource();
    /// A success comes back as `EventId_Purchease_NoAd_Success`, `EventId_Purchease_Coin_Success` or both,
    /// with the shop id.
    static void Purchase(const std::string& productId);

    void ShowSplash() override;
};

namespace AdFactory {

std::unique_ptr<IADPlayer> Create();

}  // namespace AdFactory
}  // namespace Kestrune
