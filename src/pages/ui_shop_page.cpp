/*
 * Numbers the shop's cells and takes the no-ads offers away from a player who owns no-ads.
 * InitEvent collects the cells, so it has to run before InitView walks them and before OnRefresh
 * takes the last one. OnRefresh runs in InitView and again on the purchase event, which covers a
 * purchase made while the page is open.
 */
#include "engine/scene/registry.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/ui_base.h"
#include "game/data_save_manager.h"
#include "pages/shop_item.h"
#include "pages/ui_top_bar.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// The store's products. The layout holds their cells in the order of their ids; the first group and the
/// last cell are the no-ads offers.
class UIShopPage final : public UIBase {
public:
    void OnDelayShowAddCoin() {
        PopupData request = PopupData::For("PopupAddCoins", "Get More Coins");
        request.data = AddCoinsSource::ShopClose;
        PushPopup(std::move(request));
    }

private:
    void InitEvent() override {
        shopList = GetNode().GetAllInChildren<ShopItem>();
        Subscribe(EventId_PurchaseNoAd, &UIShopPage::OnRefresh);
    }

    void Preload(Callback<> cb) override {
        UIBase::Preload(std::move(cb));
        PreloadComplete();
    }

    void InitView() override {
        // The counter grows before it is stored, so ids start at 1 and the third cell gets 3.
        for (int id = 0; const Ref<ShopItem>& cell : shopList) cell->InitView({.id = ++id});
        OnRefresh();
        Publish(EventId_SetTopBarReturnState, UITopBar::PageState::Shop);
    }

    void OnRefresh() {
        if (!DataSaveManager::Player().noAd) return;
        const Ref<Node> grid = Child("Scroll View/Viewport/Content/Grid");
        grid->Child("Group1")->Hide();
        // These are absolute positions, not offsets, so a repeated refresh moves nothing further.
        grid->Child("Group2")->anchoredPosition.y = 100;
        grid->Child("Group3")->anchoredPosition.y = -360;
        shopList.back()->GetNode().Hide();
    }

    std::vector<Ref<ShopItem>> shopList;
};

REGISTER_COMPONENT(UIShopPage).Method("OnDelayShowAddCoin", &UIShopPage::OnDelayShowAddCoin);

}  // namespace
}  // namespace Kestrune
