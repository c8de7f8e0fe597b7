// The one door through which pages and popups reach adverts.
//
//     AdManager::instance().ShowRewardAd(0, {this, &PopupTips::Reveal});
#pragma once

#include <string_view>

#include "framework/core/singleton.h"

namespace Kestrune {

class AdManager final : public Singleton<AdManager> {
public:
    /// The player owns no-ads: no interstitials and no banner.
    bool IsNoAd = false;

    /// After the save records are loaded. Nothing is shown before it.
    void Init();
    /// Every channel has the same player.
    void Init(std::string_view /*channel*/) { Init(); }
    bool IsFinishInit() const { return isFinishInit_; }
    void AdUpDate(Engine::Seconds deltaTime);

    /// Runs `onAdSuccess` in the update after the advert was watched to its end, unless a later request has
    /// replaced it or its owner is gone. With the cheat on, at once.
    void ShowRewardAd(int adId, Engine::Callback<> onAdSuccess);
    void ShowVideoAdSuccess();

    /// The pacing of interstitials. Callers ask it first: `ShowFullAd` does not.
    bool CanPlayFullAd() const;
    /// `onClosed` runs at once when there is no advert to show.
    void ShowFullAd(Engine::Callback<> onClosed = {});

    void ShowBanner() const;
    void HideBanner() const;
    void ShowSplash() const;
    void OnApplicationPause(bool isPaused) const;

    bool IsCheat() const { return isCheat_; }
    void SetCheat(bool cheat) { isCheat_ = cheat; }
    void SetAdFree(bool isFree) { IsNoAd = isFree; }
    void SetAdActive(int active) { isAdActive_ = active != 0; }

    // On the game clock.
    Engine::Seconds LastRewardTime() const { return lastRewardTime_; }
    Engine::Seconds LastFullAdTime() const { return lastFullAdTime_; }

private:
    bool MayInterrupt() const { return isFinishInit_ && !IsNoAd; }

    bool isFinishInit_ = false;
    bool isCheat_ = false;
    bool isAdActive_ = false;
    Engine::Seconds lastRewardTime_{};
    Engine::Seconds lastFullAdTime_{};
};

/// Updates the adverts in a scene that has no game manager to do it.
class AdManagerMono final : public Engine::Component {
    void Update() override { AdManager::instance().AdUpDate(Engine::DeltaTime()); }
};

}  // namespace Kestrune
