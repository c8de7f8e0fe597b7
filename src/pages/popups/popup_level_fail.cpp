/*
 * Shows why the scene failed and lets the player revive it or give up. Retrying goes through a
 * reward advert to `Revive`, which publishes the active scene; giving up publishes a refresh of
 * the level. Both leave `Close` to a 0.1 s delay, and its override also lowers the two sides of
 * the top bar. `OnShowTips` and `OnSkip` are registered by name.
 */
#include "engine/scene/registry.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "levelengine/game_level_4001.h"
#include "levelengine/scene_object_base.h"
#include "pages/page_tools.h"
#include "pages/popups/ui_popup_page.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {
namespace {

using namespace Engine;

constexpr int kCoinsForTips = 100;

/// Follows a failed scene: an advert revives it where it stopped, giving up starts the level again.
class PopupLevelFail final : public PopupItem {
public:
    void OnShowTips() {
        Publish(EventId_TopLeftSortDown);
        // Exactly 100 coins are enough; with 99 the shortage is published instead. It carries
        // `LevelFail`, the source for which `PopupAddCoins` leads back to this popup.
        if (DataSaveManager::Player().coin < kCoinsForTips) {
            return Publish(EventId_CoinNotEnough, AddCoinsSource::LevelFail);
        }
        Publish(EventId_RefreshCurrentGame, true);
        Publish(EventId_CoinsChange, -kCoinsForTips);
        // The refresh may have removed this popup within the 2 s, hence a timer that does not
        // depend on it.
        StartLastingTimer(2s, [] { Publish(EventId_ShowTips); });
    }

    void OnSkip() {
        OfferFullAd();
        Close();
        StartLastingTimer(0.5s, &DelayNext);
    }

private:
    static void DelayNext() { UIManager::instance().PopView(); }

    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        Bind("BtnNo", &PopupLevelFail::OnGiveUp);
        Bind("BtnRetry", &PopupLevelFail::OnRetry);
        page->canCloseByBg = false;
        // Without an active scene the text stays as the layout has it.
        if (const auto scene = GameLevel4001::curActiveScene()) Get<Text>("DesTMP")->SetText(scene->failDes);
        TrackLevel(GameTrackEventConfig::level_fail);
    }

    void OnRetry() { OfferRewardAd({this, &PopupLevelFail::Revive}); }

    void Revive() {
        Publish(EventId_SceneRevive, GameLevel4001::curActiveScene());
        After(0.1s, &PopupLevelFail::Close);
        TrackLevel(GameTrackEventConfig::level_fail_revive);
    }

    void OnGiveUp() {
        After(0.1s, &PopupLevelFail::Close);
        Publish(EventId_RefreshCurrentGame);
        TrackLevel(GameTrackEventConfig::level_fail_giveup);
        OfferFullAd();
    }

    void Close() override {
        PopupItem::Close();
        Publish(EventId_TopRightSortDown);
        Publish(EventId_TopLeftSortDown);
    }

    void OnClose() override {
        // Tied to the host's closing, so it is not sent when another popup takes this one's place.
        Publish(EventId_HpShowDown);
        PopupItem::OnClose();
    }
};

REGISTER_COMPONENT(PopupLevelFail)
    .Method("OnShowTips", &PopupLevelFail::OnShowTips)
    .Method("OnSkip", &PopupLevelFail::OnSkip);

}  // namespace
}  // namespace Kestrune
