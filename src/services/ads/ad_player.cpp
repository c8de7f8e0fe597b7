/*
 * Connects the advert players and the store to the rest of the game. A player shows adverts on
 * request and reports back to AdUtils, which pays the reward later. A purchase only starts in
 * ISAdplayer::Purchase; its success arrives through the handler that ChannelTarselAdplayer::Init
 * adds, so that Init has to come first. OnPurchaseSuccess then records no-ads and publishes what
 * was bought.
 */
#include "services/ads/ad_player.h"

#include "engine/core/log.h"
#include "framework/core/global_config.h"
#include "framework/core/pub_sub_manager.h"
#include "game/data_save_manager.h"
#include "services/ads/ad_manager.h"
#include "services/ads/ad_utils.h"
#include "services/sdk/velmora_sdk.h"
#include "services/sdk/velmora_sdk_callback.h"

namespace Kestrune {

using namespace Engine;

namespace {

struct StoreState {
    int noAdSource = ISAdplayer::kFromHomePage;
};

/// Recorded here as well as by the pages, since none of them may be listening.
void GrantNoAds(int shopId) {
    DataSaveManager::Player().noAd = true;
    AdManager::instance().SetAdFree(true);
    AdManager::instance().HideBanner();
    const int source = ISAdplayer::NoADSource();
    // A purchase started from any other source is granted as well, but without this event.
    if (source == ISAdplayer::kFromHomePage || source == ISAdplayer::kFromShopPage) {
        Publish(EventId_Purchease_NoAd_Success, shopId);
    }
}

void OnPurchaseSuccess(const std::string& json) {
    const std::string product = VelmoraSDK::PurchaseJson::Parse(json).productId;
    Log::Debug("OnPurchaseSuccess=>{}", product);
    const int shopId = GlobalConfig::GetShopID(product);
    // The id is mapped back to a product and compared, so a product that does not match its own
    // shop id stops here, before anything is granted.
    if (GlobalConfig::GetPurchaseID(shopId) != product) {
        return Log::Error("nothing is granted for the unknown product \"{}\"", product);
    }
    const bool isOnlyNoAds = product == GlobalConfig::PurchaseID_NOAD;
    // The plain no-ads product sends no coin event, the plus product gets both the grant and the
    // coin event, and any other known product gets the coin event alone.
    if (isOnlyNoAds || product == GlobalConfig::PuchaseID_NOAD_Plus) GrantNoAds(shopId);
    if (!isOnlyNoAds) Publish(EventId_Purchease_Coin_Success, shopId);
    Publish(EventId_SaveAllData);
}

}  // namespace

void EmptyAdPlayer::ShowRewardAD(int /*id*/) {
    AdUtils::Rewarded();
}

void EmptyAdPlayer::ShowFullScreenAD() {
    // The close is reported inside the call, so AdUtils::ShowFullAd has to store its callback
    // before it asks the player.
    AdUtils::OnFulladClose();
}

void ChannelTarselAdplayer::Init(bool /*showSplash*/) {
    VelmoraSDK::instance().Init();
    // The other messages need no answer.
    VelmoraSDKCallBack::Handlers& on = VelmoraSDKCallBack::On();
    on.OnRewardVideFinish.Add(this, &AdUtils::Rewarded);
    on.OnRewardVideoShowFail.Add(
        this, [](const std::string& reason) { Log::Warning("OnRewardVideoShowFail=>{}", reason); });
    on.OnPurchaseSuccess.Add(this, &OnPurchaseSuccess);
    PubSubManager::instance().Register(
        EventId_Vibrate, this, [](int milliseconds) { VelmoraSDK::instance().Vibrate(milliseconds); });
}

void ChannelTarselAdplayer::ShowRewardAD(int /*id*/) {
    VelmoraSDK::instance().ShowReward();
}

// Reports neither success nor failure, so the full-screen slot never counts as loaded through this
// player, and no reload falls due either.
void ChannelTarselAdplayer::LoadFullScreenAD() {
    Log::Debug("加载插屏.");
}

void ChannelTarselAdplayer::ShowFullScreenAD() {
    VelmoraSDK::instance().ShowInterstitial();
}

void ChannelTarselAdplayer::ShowBanner() {
    VelmoraSDK::instance().ShowBanner();
}

void ChannelTarselAdplayer::HideBanner() {
    VelmoraSDK::instance().HideBanner();
}

// The value belongs to the current runtime, and the reference lets callers assign to it directly.
int& ISAdplayer::NoADSource() {
    return Runtime::Current().Service<StoreState>().noAdSource;
}

void ISAdplayer::Purchase(const std::string& productId) {
    Log::Debug("Purchase=>{}", productId);
    VelmoraSDK::instance().Purchase(productId);
}

void ISAdplayer::ShowSplash() {
    VelmoraSDK::instance().ShowSplash();
}

std::unique_ptr<IADPlayer> AdFactory::Create() {
    return std::make_unique<ChannelTarselAdplayer>();
}

}  // namespace Kestrune
