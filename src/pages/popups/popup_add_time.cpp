/*
 * Adds seconds to the level's clock once a reward advert has been offered and its callback runs
 * `GrantTime`, which publishes the amount and closes. The request's data is a flag that the time
 * has already run out: it picks which of two texts is shown and, when the offer is declined,
 * whether a refresh of the level is published after closing.
 */
#include "engine/scene/registry.h"
#include "pages/page_tools.h"
#include "pages/popups/pausing_popup.h"
#include "services/ads/ad_manager.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {
namespace {

constexpr int kSecondsForFullAd = 60;

/// Offers more time for an advert. Once the time has run out, declining starts the level again.
class PopupAddTime final : public PausingPopup {
    void InitEvent() override {
        PausingPopup::InitEvent();
        Bind("BtnAd", &PopupAddTime::OnAd);
        Bind("BtnClose1", &PopupAddTime::CloseNoAd);
        Bind("BtnClose2", &PopupAddTime::CloseNoAd)->GetNode().Show();
        Bind("BtnFullAd", &PopupAddTime::OnFullAd)->GetNode().Hide();
    }

    void InitView(const PopupRequest& data) override {
        PausingPopup::InitView(data);
        // A request without data reads as false, so declining then only closes the popup.
        isTimeRunout = data->data.Or(false);
        Child("RunOut")->SetActive(isTimeRunout);
        Child("Running")->SetActive(!isTimeRunout);
    }

    void OnAd() { OfferRewardAd({this, &PopupAddTime::GrantTime}); }

    void GrantTime() {
        Publish(EventId_TimeAdd, kSecondsForAdvert);
        Close();
        TrackLevel(GameTrackEventConfig::level_time_add3);
    }

    void OnFullAd() {
        AdManager::instance().ShowFullAd();
        Publish(EventId_TimeAdd, kSecondsForFullAd);
        Close();
    }

    void CloseNoAd() {
        Close();
        if (isTimeRunout) Publish(EventId_RefreshCurrentGame);
    }

    bool isTimeRunout = false;
};

REGISTER_COMPONENT(PopupAddTime);

}  // namespace
}  // namespace Kestrune
