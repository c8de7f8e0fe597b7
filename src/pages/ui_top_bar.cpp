/*
 * Swaps Settings and Return, and carries out the return, as other code asks through events. The
 * last announced pageState decides in OnClickReturn what has to happen before the page is left.
 * OnReturn then pops one view, and resets the corner once at most one is left on the stack.
 * Showing a button and raising the corner are separate steps, so a caller that needs both has to
 * ask for both.
 */
#include "pages/ui_top_bar.h"

#include "engine/scene/registry.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/ui_manager.h"
#include "pages/page_tools.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {

using namespace Engine;

namespace {

// The popups' layer has the sorting order 2.
constexpr int kBelowPopups = 1;
constexpr int kAbovePopups = 3;

}  // namespace

REGISTER_COMPONENT(UITopBar);

Ref<UITopBar> UITopBar::Instance() {
    return UIManager::instance().FindView(UIConfig::kTopBar).As<UITopBar>();
}

void UITopBar::InitEvent() {
    topLeftCanvas = Get<Canvas>("TopCenter/TopLeft");
    btnSetting = Get<AButton>("TopCenter/TopLeft/BtnSetting");
    btnReturn = Get<AButton>("TopCenter/TopLeft/BtnReturn");
    btnSetting->SetClickCallback(this, &UITopBar::OnSetting);
    btnReturn->SetClickCallback(this, &UITopBar::OnClickReturn);
    // OnShowReturn and OnHideReturn later switch both buttons together; showing one without hiding
    // the other would break the pair.
    btnReturn->GetNode().Hide();

    // Storing the state leaves the buttons alone: which one shows depends on the separate show and
    // hide events.
    Subscribe(EventId_SetTopBarReturnState, [this](PageState state) { pageState = state; });
    Subscribe(EventId_TopbarShowReturn, &UITopBar::OnShowReturn);
    Subscribe(EventId_TopbarHideReturn, &UITopBar::OnHideReturn);
    Subscribe(EventId_TopLeftSortUp, &UITopBar::OnTopLeftUp);
    Subscribe(EventId_TopLeftSortDown, &UITopBar::OnTopLeftDown);
    Subscribe(EventId_TopRightSortUp, [this](TopRightUpSource source) { topRightUpSource = source; });
    Subscribe(EventId_TopRightSortDown, [this] { topRightUpSource = TopRightUpSource::Normal; });
    Subscribe(EventId_TopBarReturn, &UITopBar::OnReturn);
    Subscribe(EventId_PlayTopBarCoinAni, &UITopBar::AnnounceCoins);
    Subscribe(EventId_HideUI, [this] { GetNode().Hide(); });
}

void UITopBar::Preload(Callback<> ac) {
    ac();
    PreloadComplete();
}

void UITopBar::OnShowReturn() {
    btnReturn->GetNode().Show();
    btnSetting->GetNode().Hide();
}

void UITopBar::OnHideReturn() {
    btnReturn->GetNode().Hide();
    btnSetting->GetNode().Show();
}

void UITopBar::OnTopLeftUp() {
    topLeftCanvas->sortingOrder = kAbovePopups;
}

void UITopBar::OnTopLeftDown() {
    topLeftCanvas->sortingOrder = kBelowPopups;
}

void UITopBar::OnSetting() {
    PushPopup(PopupData::For("PopupSetting"));
    OnShowReturn();
    OnTopLeftUp();
}

void UITopBar::OnClickReturn() {
    switch (pageState) {
        case PageState::Shop:
            // The way out of the shop leads through the coins popup.
            Publish(EventId_CoinNotEnough, AddCoinsSource::ShopClose);
            // Returning here skips OnReturn, so this click pops nothing. EventId_TopBarReturn can
            // still pop the view later.
            return;
        case PageState::PlayGame:
            TrackLevel(GameTrackEventConfig::level_back);
            Publish(EvenetId_StopRecordLevelTime);
            OfferFullAd();
            break;
        case PageState::LevelFail:
            Publish(EventId_HpShowDown);
            // Two views go in this case, one here and one in OnReturn below. From a stack of four,
            // two remain, so the corner is not reset and Return stays.
            UIManager::instance().PopView();
            break;
        case PageState::Home:
        case PageState::PackSelect:
        case PageState::LevelSelect: break;
    }
    OnReturn();
}

void UITopBar::OnReturn() {
    UIManager& pages = UIManager::instance();
    pages.PopView();
    if (pages.UIStack.size() <= 1) ResetCorners();
}

void UITopBar::OnHome() {
    UIManager& pages = UIManager::instance();
    if (pageState == PageState::LevelFail) pages.PopView();
    pages.ClearViewStack();
    pages.PushView(UIConfig::kHomePage);
    // Unlike OnReturn, this resets the corner whatever the size of the stack.
    ResetCorners();
}

void UITopBar::OnAddCoins() {
    UIManager& pages = UIManager::instance();
    // For Normal and Daily no popup is closed, and the shop is simply pushed.
    if (topRightUpSource == TopRightUpSource::LevelFailed || topRightUpSource == TopRightUpSource::OpenBox) {
        pages.CloseView(UIConfig::kPopup);
    }
    pages.PushView(UIConfig::kShopPage);
    OnShowReturn();
}

void UITopBar::ResetCorners() {
    OnHideReturn();
    topRightUpSource = TopRightUpSource::Normal;
    OnTopLeftDown();
}

// The count goes out twice: a count of 50 is sent at once with EventId_ShowCoinsChange, and a
// second later with EventId_CoinsChange. The data is kept in a member because NotifyCoinChange
// takes no argument.
void UITopBar::AnnounceCoins(const CoinAniData& coins) {
    curCoinAniData = coins;
    Publish(EventId_ShowCoinsChange, coins.count);
    After(1s, &UITopBar::NotifyCoinChange);
}

void UITopBar::NotifyCoinChange() {
    if (curCoinAniData) Publish(EventId_CoinsChange, curCoinAniData->count);
}

}  // namespace Kestrune
