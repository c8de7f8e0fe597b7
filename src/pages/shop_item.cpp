/*
 * Fills a cell of the shop from its table row, sends its purchase off and pays out once a success
 * event comes back. InitView keeps the product and asks for the atlas, and ShowTexts runs when
 * that has arrived. Both buttons lead to OnBuy, which does not wait for the result: success
 * arrives later as an event carrying a shop id, and a cell acts on it when the id is its own.
 */
#include "pages/shop_item.h"

#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/audio_config.h"
#include "framework/core/config_data.h"
#include "framework/core/global_config.h"
#include "framework/core/utils.h"
#include "framework/ui/abutton.h"
#include "pages/atlas_page.h"
#include "pages/coin_ani_item.h"
#include "pages/page_tools.h"
#include "services/ads/ad_player.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(ShopItem);

const GameConfig::Game_ShopCfg* ShopData::GetCfg() const {
    return GameConfig::ConfigData::instance().game_shop->GetById(id);
}

std::string PriceText(int hundredths) {
    // Dividing by 100.0 keeps the cents, where 99 / 100 in integers would give 0; the g format
    // then drops trailing zeros, so 500 prints as 5.
    return fmt::format("${:.7g}", hundredths / 100.0);
}

void ShopItem::InitEvent() {
    Get<AButton>()->SetClickCallback(this, &ShopItem::OnBuy);
    Get<AButton>("animation1/BtnPurchase")->SetClickCallback(this, &ShopItem::OnBuy);
    Subscribe(EventId_Purchease_NoAd_Success, &ShopItem::OnBuyNoAdSuccess);
    Subscribe(EventId_Purchease_Coin_Success, &ShopItem::OnBuyCoinSuccess);
}

void ShopItem::InitView(const ShopData& product) {
    data = product;
    AdrRes::AdrResManager::LoadAssetAsync<Atlas>(AtlasKey("ShopPage"), this, &ShopItem::ShowTexts);
}

void ShopItem::ShowTexts() {
    const GameConfig::Game_ShopCfg* row = data.GetCfg();
    if (!row) return;
    Get<Text>("animation1/titleTMP")->SetText(row->title);
    Get<Text>("animation1/rewardTMP")->SetText(row->des);
    Get<Text>("animation1/BtnPurchase/Sprite2/moneyTMP")->SetText(PriceText(row->price));
}

void ShopItem::OnPlayCoinAni(Vec2 target) {
    Get<CoinAniItem2>("animation1/CoinAniItem2")->StartAni(target);
}

void ShopItem::OnBuy() {
    const std::string product = GlobalConfig::GetPurchaseID(data.id);
    if (product == GlobalConfig::PurchaseID_NOAD) ISAdplayer::NoADSource() = ISAdplayer::kFromShopPage;
    ISAdplayer::Purchase(product);
}

void ShopItem::OnBuyNoAdSuccess(int shopId) {
    if (shopId == data.id) GrantNoAd();
}

void ShopItem::OnBuyCoinSuccess(int shopId) {
    if (shopId != data.id) return;
    Publish(EventId_PlayCoinAniOnShop, this);
    Publish(EventId_ScreenBlock);
    // The event that changes the balance follows at 0.8 seconds, well inside the two seconds for
    // which the screen is blocked.
    After(0.8s, &ShopItem::OnChangeCoinDelay);
    After(2s, &ShopItem::OnResumeScreenBlock);
    Publish(EventId_ShowCoinsChange, Reward());
    // The screen is held for two seconds: the player sees the coins arrive, and does not take it for a hang.
    OnPlayCoinAni(Child("animation1/iconImg")->WorldPosition());
    Utils::PlayAudio(AudioConfig::Coins);
}

void ShopItem::OnChangeCoinDelay() {
    Publish(EventId_CoinsChange, Reward());
}

void ShopItem::OnResumeScreenBlock() {
    // This product brings coins and the end of adverts together: it comes in through the coin
    // event, and the no-ads part is granted here, two seconds later.
    if (GlobalConfig::GetPurchaseID(data.id) == GlobalConfig::PuchaseID_NOAD_Plus) GrantNoAd();
    Publish(EventId_ScreenUnblock);
}

int ShopItem::Reward() const {
    const GameConfig::Game_ShopCfg* row = data.GetCfg();
    return row ? row->reward : 0;
}

}  // namespace Kestrune
