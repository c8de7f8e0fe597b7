/*
 * Gathers steps that reach the level controller, saved records, adverts and analytics for the
 * pages. No function here keeps state of its own. TrackLevel goes through CurrentLevel, so
 * GrantTips and GrantAnswer throw without a current level, though only after their events have
 * gone out.
 */
#include "pages/page_tools.h"

#include "engine/core/log.h"
#include "framework/core/pub_sub_manager.h"
#include "game/data_save_manager.h"
#include "game/game_manager.h"
#include "services/ads/ad_manager.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {

using namespace Engine;

LevelController& Progression() {
    return GameManager::Instance()->levelController();
}

LevelData& CurrentLevel() {
    const LevelPtr& level = Progression().CurrentLevelData();
    if (!level) throw Error("there is no current level");
    return *level;
}

void TrackLevel(std::string_view eventName) {
    GameTrackEventConfig::SendEventByLevel(eventName, CurrentLevel());
}

void RefillHp(LevelData& level) {
    level.ResetHp();
    auto& stored = DataSaveManager::Levels().levelHps;
    // The stored table is keyed by the Id as text. A level without an entry gets none here.
    if (const auto entry = stored.find(std::to_string(level.Id)); entry != stored.end())
        entry->second = level.hp;
}

void OfferFullAd() {
    if (AdManager::instance().CanPlayFullAd()) AdManager::instance().ShowFullAd();
}

void OfferRewardAd(Callback<> reward) {
    AdManager::instance().ShowRewardAd(0, std::move(reward));
}

void GrantNoAd() {
    // Set before the event goes out, so a subscriber that reads the record finds noAd already
    // true.
    DataSaveManager::Player().noAd = true;
    Publish(EventId_PurchaseNoAd);
    AdManager::instance().IsNoAd = true;
    AdManager::instance().HideBanner();
}

void GrantTips() {
    Publish(EventId_AdShowTips);
    Publish(EventId_ShowTips);
    TrackLevel(GameTrackEventConfig::level_tips1ad);
}

void GrantAnswer() {
    Publish(EventId_AdShowAnswer);
    Publish(EventId_ShowAnswer);
    TrackLevel(GameTrackEventConfig::level_tips2ad);
}

void PopIn(Node& node, Seconds delay) {
    // Applied at once, not after the delay, so the control stays invisible while it waits.
    node.SetScale(0);
    node.TweenScale(1, 0.3s).SetEase(Ease::OutBack).SetDelay(delay);
}

}  // namespace Kestrune
