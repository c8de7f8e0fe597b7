// The popups that open levels for adverts. The count towards opening them all is kept in the player's record.
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/adr_res_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "pages/atlas_page.h"
#include "pages/page_tools.h"
#include "pages/popups/popup_item.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// Which offer an advert was watched for, as analytics numbers them.
enum class Offer { AllLevelsOnly = 1, LockedLevel = 2 };

int& LevelAdCount() {
    return DataSaveManager::Player().levelAdCount;
}

/// Counts a watched advert. If it is the last one needed, opens every level, pops the popup and returns true.
bool CountAdvert(const LevelData& level, Offer offer) {
    TrackProperties properties = GameTrackEventConfig::LevelProperties(level);
    properties.insert(properties.begin(), {"num", ++LevelAdCount()});
    properties.push_back({"type", static_cast<int>(offer)});
    GameTrackEvent::TrackEvent(GameTrackEventConfig::unlock_all, properties);
    if (LevelAdCount() < kAdvertsToUnlockAll) return false;
    Publish(EventId_UnlockAllLevel);
    UIManager::instance().PopView();
    return true;
}

/// Answers a tap on a locked level: one advert for that level, or three for all.
class PopupAdLevelUnlock final : public PopupItem {
    void InitEvent() override {
        Bind("animation1/BtnAd1", &PopupAdLevelUnlock::PlayAd1);
        Bind("animation1/BtnAd2", &PopupAdLevelUnlock::PlayAd2);
        Bind("animation1/BtnClose", &PopupAdLevelUnlock::Close);
        OnRefresh();
    }

    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        levelData = data->data.Or<LevelPtr>();
        if (!levelData) throw Error("the request names no level to unlock");
        GameTrackEventConfig::SendEventByLevel(GameTrackEventConfig::unlock_open, *levelData);
    }

    void OnRefresh() {
        Get<Text>("animation1/BtnAd1/Sprite2/AdCount")
            ->SetText(fmt::format("({}/{})", LevelAdCount(), kAdvertsToUnlockAll));
    }

    void PlayAd1() { OfferRewardAd({this, &PopupAdLevelUnlock::CountTowardsAll}); }
    void PlayAd2() { OfferRewardAd({this, &PopupAdLevelUnlock::UnlockThisLevel}); }

    void CountTowardsAll() {
        if (CountAdvert(*levelData, Offer::LockedLevel)) Publish(EventId_RefreshLevelSelectPage);
        Publish(EventId_SaveAllData);
        OnRefresh();
    }

    void UnlockThisLevel() {
        Publish(EventId_UnlockOneLevel, levelData);
        Close();
        Publish(EventId_RefreshLevelSelectPage);
        GameTrackEventConfig::SendEventByLevel(GameTrackEventConfig::unlock_single, *levelData);
    }

    LevelPtr levelData;
};

/// The offer of all levels alone, with a candle lit for each advert watched.
class PopupAdLevelUnlock2 final : public PopupItem {
    void InitEvent() override {
        Bind("animation1/BtnAd1", &PopupAdLevelUnlock2::PlayAd1);
        Bind("animation1/BtnCancel", &PopupAdLevelUnlock2::Close);
        Bind("animation1/BtnClose", &PopupAdLevelUnlock2::Close);
        AdrRes::AdrResManager::LoadAssetAsync<Atlas>(AtlasKey("PopupPage"), this,
                                                     [this](const Handle<Atlas>& atlas) {
                                                         spriteAtlas = atlas;
                                                         OnRefresh();
                                                     });
    }

    void OnRefresh() {
        if (!spriteAtlas) return;
        for (int mark = 1; mark <= kAdvertsToUnlockAll; ++mark) {
            Get<Image>(fmt::format("animation1/State{}", mark))->sprite =
                spriteAtlas->GetSprite(mark <= LevelAdCount() ? "img_jindu1" : "img_jindu2");
        }
    }

    void PlayAd1() { OfferRewardAd({this, &PopupAdLevelUnlock2::CountTowardsAll}); }

    void CountTowardsAll() {
        if (CountAdvert(CurrentLevel(), Offer::AllLevelsOnly)) Publish(EventId_HideLevelGuide);
        Publish(EventId_SaveAllData);
        Publish(EventId_RefreshLevelSelectPage);
        OnRefresh();
    }

    Handle<Atlas> spriteAtlas;
};

REGISTER_COMPONENT(PopupAdLevelUnlock);
REGISTER_COMPONENT(PopupAdLevelUnlock2);

}  // namespace
}  // namespace Kestrune
