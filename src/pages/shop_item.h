// A product on the shop page: its texts, its purchase, and what follows when that succeeds.
#pragma once

#include <string>

#include "framework/core/anodelet.h"
#include "framework/core/config_rows.h"

namespace Kestrune {

struct ShopData {
    /// Selects the store product and the row of the shop table.
    int id = 0;

    /// Null, and an error line, when there is no such row.
    const GameConfig::Game_ShopCfg* GetCfg() const;
};

/// 99 gives "$0.99", and 500 "$5".
std::string PriceText(int hundredths);

class ShopItem final : public ANodelet {
public:
    void InitEvent() override;
    void InitView(const ShopData& product);
    /// Sends the cell's coins to a point in the world.
    void OnPlayCoinAni(Engine::Vec2 target);

private:
    void ShowTexts();
    void OnBuy();
    void OnBuyNoAdSuccess(int shopId);
    void OnBuyCoinSuccess(int shopId);
    void OnChangeCoinDelay();
    void OnResumeScreenBlock();
    int Reward() const;

    ShopData data;
};

}  // namespace Kestrune
