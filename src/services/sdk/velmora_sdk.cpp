/*
 * Passes the game's calls on to the host, naming a target, a method and the arguments. Activity
 * calls need the name that `Init` stores in `jo`, while common calls need only a host. With no
 * host both do nothing, so the game runs without an SDK.
 */
#include "services/sdk/velmora_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/core/json_record.h"
#include "services/sdk/velmora_sdk_callback.h"

namespace Kestrune {

VelmoraSDK::PurchaseJson VelmoraSDK::PurchaseJson::Parse(std::string_view text) {
    PurchaseJson purchase;
    const Json object = ParseJson(text);
    ReadMembers(object, {{"orderId", &purchase.orderId},
                         {"packageName", &purchase.packageName},
                         {"productId", &purchase.productId},
                         {"purchaseState", &purchase.purchaseState},
                         {"purchaseToken", &purchase.purchaseToken},
                         {"quantity", &purchase.quantity},
                         {"acknowledged", &purchase.acknowledged}});
    // Read apart from the others: any value but a JSON integer, such as a text or a fraction,
    // leaves the time at 0.
    if (const auto time = object.find("purchaseTime"); time != object.end() && time->is_number_integer()) {
        purchase.purchaseTime = *time;
    }
    return purchase;
}

void VelmoraSDK::Init() {
    Engine::Node::Create(kSdkReceiver)->Add<VelmoraSDKCallBack>();
    // The host must be set by now; one set later would leave `jo` empty and make activity calls
    // throw.
    if (host_) jo = host_->CurrentActivity();
}

std::string VelmoraSDK::CallActivity(std::string method, Arguments arguments) {
    // Checked before `jo`, so without a host a call made before `Init` returns empty text instead
    // of throwing.
    if (!host_) return {};
    if (!jo) throw Engine::Error("the SDK was asked to {} before it was started", method);
    return host_->Call({*jo, std::move(method), std::move(arguments)});
}

void VelmoraSDK::CallCommon(std::string method, Arguments arguments) {
    if (host_) host_->Call({std::string(kSdkCommonClass), std::move(method), std::move(arguments)});
}

}  // namespace Kestrune
