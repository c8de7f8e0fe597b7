/*
 * Receives the SDK's messages on a node and passes each to the handlers added for it. The handlers
 * belong to the `Runtime` and not to the component, so game code can subscribe whether or not the
 * node exists yet.
 */
#include "services/sdk/velmora_sdk_callback.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Kestrune {

// Messages are matched by these strings, so a renamed one would no longer reach its method even
// though the code still compiles.
REGISTER_COMPONENT(VelmoraSDKCallBack)
    .Method("onRewardVideoFinish", &VelmoraSDKCallBack::onRewardVideoFinish)
    .Method("onRewardVideoClose", &VelmoraSDKCallBack::onRewardVideoClose)
    .Method("onRewardVideoShow", &VelmoraSDKCallBack::onRewardVideoShow)
    .Method("onRewardVideoShowFail", &VelmoraSDKCallBack::onRewardVideoShowFail)
    .Method("onInterstitialShow", &VelmoraSDKCallBack::onInterstitialShow)
    .Method("onInterstitialShowFail", &VelmoraSDKCallBack::onInterstitialShowFail)
    .Method("onInterstitialClose", &VelmoraSDKCallBack::onInterstitialClose)
    .Method("onBannerShow", &VelmoraSDKCallBack::onBannerShow)
    .Method("onBannerShowFail", &VelmoraSDKCallBack::onBannerShowFail)
    .Method("onBannerRemoved", &VelmoraSDKCallBack::onBannerRemoved)
    .Method("onPurchaseSuccess", &VelmoraSDKCallBack::onPurchaseSuccess)
    .Method("onPurchaseFail", &VelmoraSDKCallBack::onPurchaseFail);

VelmoraSDKCallBack::Handlers& VelmoraSDKCallBack::On() {
    return Engine::Runtime::Current().Service<Handlers>();
}

void VelmoraSDKCallBack::OnCreate() {
    // `VelmoraSDK::Init` creates the node once; without this it would go with the scene it was
    // made in, and later messages would find no receiver.
    GetNode().KeepAcrossScenes();
}

}  // namespace Kestrune
