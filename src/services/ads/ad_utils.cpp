/*
 * Keeps one shared state for the adverts and moves it forward in AdUpDate. A request stores its
 * callback and asks the player; the player's reports then change flags or slots. AdUpDate runs
 * reloads that are due, pays a pending reward and loads the next rewarded advert. The close of a
 * full-screen advert is different: its callback runs inside the report itself. Each kind of advert
 * has its own Slot, so errors of one do not delay the other.
 */
#include "services/ads/ad_utils.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace Kestrune::AdUtils {

using namespace Engine;

namespace {

constexpr Seconds kRewardCheckPeriod = 30s;
constexpr int kMaxRetryDoublings = 6;

/// The loading of one kind of advert.
struct Slot {
    bool isLoaded = false;
    bool isReloadDue = false;
    int errorsInARow = 0;
    Seconds retryTime = 2s;
    Seconds waited{};

    void OnLoaded() {
        isLoaded = true;
        errorsInARow = 0;
    }
    // The count grows before the shift, so the first error gives 1 << 1 = 2 s and the third 8 s.
    // From the sixth on the exponent stays at 6, which gives 64 s and keeps the shift in range
    // however many errors follow.
    void OnError() { ReloadAfter(Seconds(1 << std::min(++errorsInARow, kMaxRetryDoublings))); }
    void ReloadAfter(Seconds wait) {
        isLoaded = false;
        isReloadDue = true;
        retryTime = wait;
    }
    /// Whether the time to reload has now come.
    bool Advance(Seconds deltaTime) {
        if (!isReloadDue) return false;
        waited += deltaTime;
        // The comparison is strict, so a wait of 0 s ends at the first update whose time step is
        // above zero.
        if (waited <= retryTime) return false;
        isReloadDue = false;
        waited = {};
        return true;
    }
};

struct AdState {
    std::unique_ptr<IADPlayer> player;
    Notifications notify;
    Callback<> onAdSuccess;
    Callback<> onFullAdHide;
    Slot rewarded;
    Slot fullScreen;
    Seconds sinceRewardCheck{};
    bool isRewardDue = false;
    // Also raised by a close without a reward, which then reloads but pays nothing.
    bool isRewardClosed = false;
    bool isBannerShown = false;
};

AdState& State() {
    return Runtime::Current().Service<AdState>();
}

IADPlayer& Player() {
    // Requests that reach the player before Init end here with an error; AdUpDate tests for the
    // player itself and just returns.
    if (!State().player) throw Error("the adverts have no player yet");
    return *State().player;
}

}  // namespace

void Init(std::unique_ptr<IADPlayer> adplayer, bool splashAd, Notifications notifications) {
    // Stored first, so that reports made while the player starts or loads already find their
    // callbacks.
    State().notify = std::move(notifications);
    State().player = std::move(adplayer);
    Player().Init(splashAd);
    LoadRewardVideoAd();
    LoadFullScreenVideoAd();
}

void Init() {
    State().player = std::make_unique<EmptyAdPlayer>();
    Player().Init(false);
}

void AdUpDate(Seconds deltaTime) {
    AdState& state = State();
    if (!state.player) return;

    if (state.rewarded.Advance(deltaTime)) LoadRewardVideoAd();
    if (state.fullScreen.Advance(deltaTime)) LoadFullScreenVideoAd();
    state.sinceRewardCheck += deltaTime;
    if (state.sinceRewardCheck > kRewardCheckPeriod) {
        state.sinceRewardCheck = {};
        Player().CheckRewardAD();
    }
    // Taken before it runs, since it may ask for the next advert.
    if (std::exchange(state.isRewardDue, false)) std::exchange(state.onAdSuccess, {})();
    if (std::exchange(state.isRewardClosed, false)) {
        // This clears isLoaded, and the load below sets it again from the player's answer. In the
        // other order the advert would count as not loaded until a later update.
        ReloadRewardAD();
        LoadRewardVideoAd();
    }
}

void LoadRewardVideoAd() {
    State().rewarded.isLoaded = Player().LoadRewardAD();
}

void LoadFullScreenVideoAd() {
    // Cleared before the player is asked, so that a success reported from inside the call is not
    // overwritten.
    State().fullScreen.isLoaded = false;
    Player().LoadFullScreenAD();
}

void LoadBannerAd() {
    Player().LoadBanner();
}

void ShowRewardAd(int adId, Callback<> onAdSuccess) {
    // Stored even when no advert is loaded, but only a report through Rewarded gets it paid.
    State().onAdSuccess = std::move(onAdSuccess);
    Log::Debug("Adutils ShowRewardAd");
    if (RewardVideoAdLoaded()) {
        Player().ShowRewardAD(adId);
    } else {
        OnRewardShowFail();
    }
}

void ShowFullAd(Callback<> fullAdHide) {
    if (fullAdHide) State().onFullAdHide = std::move(fullAdHide);
    // The test is whether a reload is due, not whether the advert is loaded. A player that never
    // reports a load, such as ChannelTarselAdplayer, could otherwise never show one.
    if (!LoadFullAdError()) Player().ShowFullScreenAD();
}

void ShowBanner() {
    // Only a change reaches the player: two calls in a row make one request, and hiding a banner
    // that is not up makes none.
    if (!std::exchange(State().isBannerShown, true)) Player().ShowBanner();
}

void HideBanner() {
    if (std::exchange(State().isBannerShown, false)) Player().HideBanner();
}

bool RewardVideoAdLoaded() {
    return State().rewarded.isLoaded;
}

bool FullScreenVideoAdLoaded() {
    return State().fullScreen.isLoaded;
}

bool LoadRewardAdError() {
    return State().rewarded.isReloadDue;
}

bool LoadFullAdError() {
    return State().fullScreen.isReloadDue;
}

void Rewarded() {
    State().isRewardDue = true;
    RewardClosed();
    OnADClose();
}

void RewardClosed() {
    State().isRewardClosed = true;
    OnADClose();
}

void OnADClose() {
    State().notify.onAdHide();
}

void OnAdShow() {
    State().notify.onAdShow();
}

void OnRewardAdShow() {
    OnAdShow();
}

void OnRewardShowFail() {
    State().notify.onRewardAdFail();
}

void LoadRewardVideoAdScc() {
    State().rewarded.OnLoaded();
}

void OnLoadRewardAdError() {
    State().rewarded.OnError();
}

void ReloadRewardAD() {
    State().rewarded.ReloadAfter(0s);
}

void LoadFullScreenAdScc() {
    State().fullScreen.OnLoaded();
}

void OnLoadFullAdError() {
    State().fullScreen.OnError();
}

void OnFullAdShow() {
    State().notify.onFullAdShow();
    OnAdShow();
}

void OnFulladClose() {
    OnADClose();
    // Taken out before it runs, so the callback may ask for another advert without its new
    // callback being lost, and a second close does not run the old one again.
    std::exchange(State().onFullAdHide, {})();
}

}  // namespace Kestrune::AdUtils
