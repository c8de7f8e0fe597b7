/*
 * Shows one calendar day by comparing its number with the saved sign-in record. InitView has to
 * run first, since it stores the day and finds the coin node that the other methods use. A tap
 * only publishes an event; RefreshView has to be called again for the cell to follow a changed
 * record.
 */
#include "pages/popups/daily_sigin_item.h"

#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "framework/core/config_data.h"
#include "framework/core/global_config.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/ui/abutton.h"
#include "game/data_save_manager.h"
#include "pages/coin_ani_item.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(DailySiginItem);

void DailySiginItem::InitView(const DailySiginData& data) {
    siginData = data;
    coinAniItem = GetNode().Child("CoinAniItem2");
    coinAniItem->Hide();
    RefreshView();
    GetNode().Get<AButton>()->SetClickCallback(this, [] { Publish(EventId_DailySigin); });
}

void DailySiginItem::RefreshView() {
    const DailySiginSaveData& saveData = DataSaveManager::DailySigin();
    // With saved day 3 and siginState 0, day 2 shows as complete, day 3 is due, and day 4 is
    // neither. Once siginState is not 0, no cell is due.
    const bool isDue = siginData.day == saveData.day && saveData.siginState == 0;
    const Node& cell = GetNode();
    cell.Child("Complete")->SetActive(siginData.day < saveData.day);
    cell.Child("CurrentDay")->SetActive(isDue);
    cell.Get<AButton>()->interactable = isDue;
    cell.Get<Text>("CoinTMP")->SetText(fmt::format("+{}", Reward()));
    cell.Get<Text>("DayTMP")->SetText(
        fmt::format(fmt::runtime(GlobalConfig::GetText("Day {0}")), siginData.day));
}

int DailySiginItem::Reward() const {
    const auto* row = GameConfig::ConfigData::instance().game_dailysigin->GetById(siginData.day);
    // A day without a config row counts as 0 coins and reads "+0".
    return row ? row->rewardCount : 0;
}

void DailySiginItem::PlayCoinAni1() {
    coinAniItem->Show();
    coinAniItem->Get<ClipPlayer>()->Play();
}

void DailySiginItem::PlayCoinAni2(Vec2 tar) {
    coinAniItem->Get<CoinAniItem>()->StartAni(tar);
}

}  // namespace Kestrune
