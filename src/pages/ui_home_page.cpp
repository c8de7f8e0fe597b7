/*
 * Opens the other pages and popups from its buttons, and keeps two marks up to date: the red point
 * on the daily button and the no-ads sign. InitEvent finds the nodes and subscribes; InitView then
 * draws both marks from the current state. After that, the daily coin animation refreshes the red
 * point, and a no-ads purchase refreshes the sign.
 */
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "framework/core/global_config.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/ui_manager.h"
#include "game/daily_controller.h"
#include "game/data_save_manager.h"
#include "game/game_manager.h"
#include "game/vexo_config.h"
#include "pages/atlas_page.h"
#include "pages/page_tools.h"
#include "pages/ui_top_bar.h"
#include "services/ads/ad_manager.h"
#include "services/ads/ad_player.h"

namespace Kestrune {
namespace {

using namespace Engine;

// Five taps counted by OnCheat open the page if the fifth comes within three seconds of the first.
constexpr int kGestureTaps = 5;
constexpr Seconds kGestureLength = 3s;

/// The title screen: Play, the shop, the daily sign-in and no-ads. Quick taps on the logo open the debug
/// page, if the remote configuration allows it.
class UIHomePage final : public AtlasPage {
public:
    UIHomePage() : AtlasPage("HomePage") {}

private:
    void InitEvent() override {
        AtlasPage::InitEvent();
        btnNoAd = Get<AButton>("BottomCenter/BtnNoAd");
        noAdObj = Child("BottomCenter/BtnNoAd/NoAD");
        redPointDailyObj = Child("BottomCenter/BtnDaily/Sprite2/RedPoint");
        noAdObj->Hide();

        btnNoAd->SetClickCallback(this, &UIHomePage::OnNoAd);
        Get<AButton>("BottomCenter/BtnShop")->SetClickCallback(this, &UIHomePage::OnShop);
        Get<AButton>("BottomCenter/BtnDaily")->SetClickCallback(this, &UIHomePage::OnDaily);
        Get<AButton>("BtnPlay")->SetClickCallback(this, &UIHomePage::OnPlayGame);
        Get<AButton>("Logo")->SetClickCallback(this, &UIHomePage::OnCheat);

        Subscribe(EventId_ShowCheat, &UIHomePage::OnCheat);
        Subscribe(EventId_PlayDailyCoinAnimation, &UIHomePage::OnRefreshRedPoint);
        Subscribe(EventId_Purchease_NoAd_Success, &UIHomePage::OnPurchaseNoAdSucess);
    }

    void Preload(Callback<> ac) override {
        ac();
        PreloadComplete();
    }

    void InitView() override {
        OnRefreshRedPoint();
        ShowNoAdState();
        Publish(EventId_SetTopBarReturnState, UITopBar::PageState::Home);
    }

    void OnPlayGame() {
        UIManager::instance().PushView(UIConfig::kLevelSelectPage);
        Publish(EventId_TopbarShowHome);
        Publish(EventId_TopbarShowReturn);
    }

    void OnShop() {
        UIManager::instance().PushView(UIConfig::kShopPage);
        Publish(EventId_TopbarHideHome);
        Publish(EventId_TopbarShowReturn);
    }

    void OnDaily() {
        PopupData request = PopupData::For("PopupDailySigin", "Daily");
        request.needBg = false;
        PushPopup(std::move(request));
        Publish(EventId_TopLeftSortUp);
        Publish(EventId_TopRightSortDown);
        Publish(EventId_TopbarShowReturn);
    }

    void OnRefreshRedPoint() {
        const auto daily =
            GameManager::Instance()->GetController(ControllerType::DailySigin).As<DailyController>();
        // The point shows while days of the cycle remain and the sign-in has not been made. The
        // last day still counts: with a cycle of 7, say, day 7 passes and day 8 does not.
        const bool canSignIn =
            DataSaveManager::DailySigin().day <= DailyController::kDaysInCycle && !daily->isSigined();
        redPointDailyObj->SetActive(canSignIn);
        if (canSignIn) redPointDailyObj->Get<ClipPlayer>()->Play();
    }

    void OnNoAd() {
        ISAdplayer::NoADSource() = ISAdplayer::kFromHomePage;
        ISAdplayer::Purchase(GlobalConfig::PurchaseID_NOAD);
    }

    void OnPurchaseNoAdSucess(int shopId) {
        // The event carries a shop id; the grant is made for the plain no-ads product alone, and
        // another id changes nothing here.
        if (shopId != GlobalConfig::GetShopID(GlobalConfig::PurchaseID_NOAD)) return;
        GrantNoAd();
        // Has to follow the grant, since it reads the IsNoAd flag afresh.
        ShowNoAdState();
    }

    void ShowNoAdState() {
        const bool isOwned = AdManager::instance().IsNoAd;
        noAdObj->SetActive(isOwned);
        btnNoAd->interactable = !isOwned;
    }

    void OnCheat() {
        if (VexoConfig::instance().data.GM == 0) return;
        const Seconds now = Runtime::Current().Time();
        // The time is taken at the first tap and not moved by later ones. Taps at 0, 0.5, 1, 1.5
        // and 2 seconds open the page; with the fifth at 4 seconds they do not.
        if (cheatCount++ == 0) cheatTime = now;
        if (cheatCount < kGestureTaps) return;

        // In time or not, the fifth tap ends the attempt, and the next tap is a first one again.
        // Slow taps are not forgotten earlier: two stray ones count towards the five.
        cheatCount = 0;
        if (HasReached(kGestureLength, now - cheatTime)) {
            UIManager::instance().ShowViewAsync(UIConfig::kCheatPage);
            Log::Info("打开作弊.");
        } else {
            Log::Info("打开作弊超时.");
        }
    }

    Ref<AButton> btnNoAd;
    Ref<Node> noAdObj;
    Ref<Node> redPointDailyObj;
    int cheatCount = 0;
    Seconds cheatTime{};
};

REGISTER_COMPONENT(UIHomePage);

}  // namespace
}  // namespace Kestrune
