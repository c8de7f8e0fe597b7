/*
 * Decides whether and when adverts may appear, and leaves showing them to AdUtils. Rewarded
 * adverts, interstitials and the banner wait for Init, and the last two are also held back while
 * IsNoAd is set. The times of the last reward and the last interstitial are written as adverts are
 * used and read by CanPlayFullAd.
 */
#include "services/ads/ad_manager.h"

#include <cstdint>

#include "engine/core/log.h"
#include "game/data_save_manager.h"
#include "game/game_manager.h"
#include "game/vexo_config.h"
#include "services/ads/ad_utils.h"

namespace Kestrune {

using namespace Engine;

namespace {

Seconds GameClock() {
    return Runtime::Current().Time();
}

// With a protection of 3 and a step of 2, counts 3, 5 and 7 are due. With a step of 0 only count 3
// is, and the separate test also avoids a division by zero.
bool IsLevelDue(const VexoConfigData& pacing) {
    const bool isReturning = DataSaveManager::Player().isFirstPlay != 0;
    const int protect = isReturning ? pacing.interad_protect : pacing.interad_newuser_protect;
    const std::int64_t played = GameManager::Instance()->levelController().CurrentPlayLevelCount();
    const std::int64_t unprotected = played - protect;
    if (unprotected < 0) return false;
    return pacing.interad_perlv == 0 ? unprotected == 0 : unprotected % pacing.interad_perlv == 0;
}

}  // namespace

void AdManager::Init() {
    IsNoAd = IsNoAd || DataSaveManager::Player().noAd;
    AdUtils::Init(AdFactory::Create(), false);
    isFinishInit_ = true;
}

void AdManager::AdUpDate(Seconds deltaTime) {
    AdUtils::AdUpDate(deltaTime);
}

void AdManager::ShowRewardAd(int adId, Callback<> onAdSuccess) {
    if (!isFinishInit_) return;
    const Callback<> reward{this, [this, onAdSuccess = std::move(onAdSuccess)] {
                                onAdSuccess();
                                ShowVideoAdSuccess();
                            }};
    if (isCheat_) {
        reward();
    } else {
        AdUtils::ShowRewardAd(adId, reward);
    }
}

void AdManager::ShowVideoAdSuccess() {
    lastRewardTime_ = GameClock();
}

bool AdManager::CanPlayFullAd() const {
    const VexoConfigData& pacing = VexoConfig::instance().data;
    // Both times start at zero, so before the first advert the gaps are measured from the zero of
    // the game clock.
    return IsLevelDue(pacing) &&
           HasReached(GameClock() - lastRewardTime_, Seconds(pacing.rewardad_protect)) &&
           HasReached(GameClock() - lastFullAdTime_, Seconds(pacing.interad_cd));
}

void AdManager::ShowFullAd(Callback<> onClosed) {
    if (!MayInterrupt()) return onClosed();
    // The cooldown runs from the request, not from the close.
    lastFullAdTime_ = GameClock();
    Log::Debug("播放插屏...");
    AdUtils::ShowFullAd(std::move(onClosed));
}

void AdManager::ShowBanner() const {
    if (MayInterrupt()) AdUtils::ShowBanner();
}

void AdManager::HideBanner() const {
    // IsNoAd is not asked here: GrantNoAds sets it before hiding the banner, which would otherwise
    // stay up.
    if (isFinishInit_) AdUtils::HideBanner();
}

void AdManager::ShowSplash() const {
    AdUtils::ShowSplash();
}

void AdManager::OnApplicationPause(bool isPaused) const {
    AdUtils::OnApplicationPause(isPaused);
}

}  // namespace Kestrune
