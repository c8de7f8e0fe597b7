// The state of the adverts, between `AdManager` and one player: the pending reward, what is loaded, and
// retries.
//
// Invariant: a report only raises a flag. The reward is paid by the next `AdUpDate`, and only once.
#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/core/time.h"
#include "services/ads/ad_player.h"

namespace Kestrune::AdUtils {

struct Notifications {
    Engine::Callback<> onRewardAdFail;
    Engine::Callback<> onFullAdShow;
    Engine::Callback<> onAdShow;
    Engine::Callback<> onAdHide;
};

/// Starts the player and loads both kinds of advert.
void Init(std::unique_ptr<IADPlayer> adplayer, bool splashAd, Notifications notifications = {});
/// With an `EmptyAdPlayer`, and without loading.
void Init();
void AdUpDate(Engine::Seconds deltaTime);

// Requests.
void LoadRewardVideoAd();
void LoadFullScreenVideoAd();
void LoadBannerAd();
/// Replaces a reward that is still pending.
void ShowRewardAd(int adId, Engine::Callback<> onAdSuccess);
/// `fullAdHide` runs if the player reports the close.
void ShowFullAd(Engine::Callback<> fullAdHide = {});
void ShowBanner();
void HideBanner();
/// No splash is ever shown, and a pause changes nothing.
inline void ShowSplash() {}
inline void OnApplicationPause(bool /*isPaused*/) {}

bool RewardVideoAdLoaded();
bool FullScreenVideoAdLoaded();
/// Whether a reload is due.
bool LoadRewardAdError();
bool LoadFullAdError();

// Reports from the player.
/// A rewarded advert was watched to its end.
void Rewarded();
void RewardClosed();
void OnADClose();
void OnAdShow();
void OnRewardAdShow();
void OnRewardShowFail();
void LoadRewardVideoAdScc();
/// The reload comes after 2 s, and after twice as long for each further error in a row, up to 64 s.
void OnLoadRewardAdError();
/// Makes a reload due in the next update.
void ReloadRewardAD();
void LoadFullScreenAdScc();
void OnLoadFullAdError();
void OnFullAdShow();
void OnFulladClose();

}  // namespace Kestrune::AdUtils
