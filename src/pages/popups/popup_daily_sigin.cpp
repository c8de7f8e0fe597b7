/*
 * Shows the cells of the week and pays out the reward of the day that is due. `OnSigin` updates
 * the save at once and leaves the coins to a chain of steps: `PlayCoinAni` receives the cell
 * through the bus, `PlayCoinAni2` changes the balance, and `HideCoinAni` lifts the screen block.
 * The saved `day` is the next one to sign, counted from 1; together with `siginState` it decides
 * which button shows.
 */
#include "engine/scene/registry.h"
#include "framework/core/utils.h"
#include "game/daily_controller.h"
#include "game/data_save_manager.h"
#include "pages/page_tools.h"
#include "pages/popups/daily_sigin_item.h"
#include "pages/popups/ui_popup_page.h"
#include "pages/ui_top_bar.h"

namespace Kestrune {
namespace {

using namespace Engine;

int SecondsToMidnight() {
    using namespace std::chrono;
    const Utils::DateTime now = Utils::Now();
    // Goes back to the start of today, adds a day and takes off the present time: 22:30:00 gives
    // 5400. Midnight itself gives a full 86400, and the cast drops fractions, so the last half
    // second gives 0.
    return static_cast<int>(duration_cast<seconds>(floor<days>(now) + days{1} - now).count());
}

/// The week's calendar, signed once a day. The countdown is only for show: a new day begins when the game
/// starts.
class PopupDailySigin final : public PopupItem {
    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        timeTMP = Get<Text>("BtnWait/Sprite2/TimeTMP");
        btnSigin = Bind("BtnSigin", &PopupDailySigin::OnSigin)->GetNode();
        btnWait = Bind("BtnWait", &PopupDailySigin::Close)->GetNode();
        siginItemList = GetNode().GetAllInChildren<DailySiginItem>();
        // Numbers the cells from 1 in the order they are found; `OnSigin` relies on that order
        // when it indexes by day.
        for (int day = 0; const Ref<DailySiginItem>& cell : siginItemList) cell->InitView({.day = ++day});

        btnSigin->SetActive(CanSignIn());
        btnWait->SetActive(!CanSignIn() && !IsWeekComplete());
        // While a reward is waiting, a tap beside the popup does not close it; `OnSigin` lifts
        // this.
        page->canCloseByBg = !CanSignIn();
        Subscribe(EventId_PlayDailyCoinAnimation, &PopupDailySigin::PlayCoinAni);
        Subscribe(EventId_DailySigin, &PopupDailySigin::OnSigin);
    }

    // Signing the last day moves `day` one past the cycle: if the cycle were 7 days, 8 would mean
    // complete. Neither button shows then.
    static bool IsWeekComplete() { return DataSaveManager::DailySigin().day > DailyController::kDaysInCycle; }
    static bool CanSignIn() { return DataSaveManager::DailySigin().siginState == 0 && !IsWeekComplete(); }

    void Update() override {
        if (btnWait && btnWait->IsActiveInHierarchy())
            timeTMP->SetText(Utils::SecondToHour(SecondsToMidnight()));
    }

    void OnSigin() {
        // The screen is blocked only when the bus next delivers, so a second tap can still get here.
        if (!CanSignIn()) return;
        DailySiginSaveData& saveData = DataSaveManager::DailySigin();
        // Must be picked before `day` moves on: a saved 3 takes index 2, and the save then holds
        // 4.
        const Ref<DailySiginItem> cell = siginItemList.at(static_cast<std::size_t>(saveData.day - 1));
        Publish(EventId_ScreenBlock);
        Publish(EventId_PlayDailyCoinAnimation, cell);
        saveData.siginState = 1;
        ++saveData.day;
        saveData.siginTime = Utils::GetSystemDay();
        saveData.SaveData();
        btnSigin->TweenScale(0, 0.3s).SetEase(Ease::InBack).Then(this, &PopupDailySigin::ShowCountdown);
        page->canCloseByBg = true;
    }

    void ShowCountdown() {
        btnSigin->Hide();
        btnWait->Show();
        PopIn(btnWait, 0s);
    }

    void PlayCoinAni(const Ref<DailySiginItem>& cell) {
        curDailyItem = cell;
        cell->PlayCoinAni1();
        cell->RefreshView();
        After(0.7s, &PopupDailySigin::PlayCoinAni2);
        Publish(EventId_ShowCoinsChange, cell->Reward());
        Publish(EventId_TopRightSortUp, UITopBar::TopRightUpSource::Daily);
    }

    void PlayCoinAni2() {
        Publish(EventId_CoinsChange, curDailyItem->Reward());
        After(1.5s, &PopupDailySigin::HideCoinAni);
    }

    void HideCoinAni() {
        Publish(EventId_TopRightSortDown);
        Publish(EventId_ScreenUnblock);
    }

    void Close() override {
        // The base is named because a plain `Close()` in the lambda would come back here and start
        // the fade again.
        page->OnCloseAni({this, [this] { PopupItem::Close(); }});
    }

    void OnClose() override {
        PopupItem::OnClose();
        Publish(EventId_TopRightSortDown);
    }

    Ref<Text> timeTMP;
    Ref<Node> btnSigin;
    Ref<Node> btnWait;
    std::vector<Ref<DailySiginItem>> siginItemList;
    Ref<DailySiginItem> curDailyItem;
};

REGISTER_COMPONENT(PopupDailySigin);

}  // namespace
}  // namespace Kestrune
