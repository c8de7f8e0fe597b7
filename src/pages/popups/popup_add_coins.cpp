#include "engine/scene/registry.h"
#include "pages/page_tools.h"
#include "pages/popups/popup_item.h"
#include "pages/ui_top_bar.h"

namespace Kestrune {
namespace {

using namespace Engine;

constexpr int kCoinsForAdvert = 100;

/// Offers coins for an advert. Where it leads afterwards depends on who asked for it.
class PopupAddCoins final : public PopupItem {
    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        PopIn(Bind("BtnAd", &PopupAddCoins::OnWatchAd)->GetNode(), 0.24s);
        PopIn(Bind("BtnClose", &PopupAddCoins::Leave)->GetNode(), 0.36s);
    }

    void OnWatchAd() { OfferRewardAd({this, &PopupAddCoins::AnnounceCoins}); }

    void AnnounceCoins() {
        Publish(EventId_PlayTopBarCoinAni, UITopBar::CoinAniData{Child("CoinImage"), kCoinsForAdvert});
        After(1.5s, &PopupAddCoins::Leave);
    }

    void Leave() {
        // Closing by hand just as the delay runs out must not pop a second page.
        CancelDelayed();
        const auto source = popupData->data.As<AddCoinsSource>();
        if (source == AddCoinsSource::LevelFail)
            return PushPopup(PopupData::For("PopupLevelFail", "Level Failed!"));
        // One return for the shop; the host sends its own.
        if (source == AddCoinsSource::ShopClose) Publish(EventId_TopBarReturn);
        Close();
    }
};

REGISTER_COMPONENT(PopupAddCoins);

}  // namespace
}  // namespace Kestrune
