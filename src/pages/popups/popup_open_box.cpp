/*
 * Trades an advert for a random number of coins from an animated box. `Open` draws the number,
 * blocks the screen and starts the animation; `PlayCoinAni` follows after 2 s, and `OnAniFinish`
 * 2.5 s later unblocks the screen and closes. `rewardCoinCount` carries the one draw through these
 * steps, so the amount announced is the amount credited.
 */
#include "engine/anim/rig.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/audio_config.h"
#include "framework/core/utils.h"
#include "game/data_save_manager.h"
#include "pages/page_tools.h"
#include "pages/popups/popup_item.h"
#include "pages/ui_top_bar.h"

namespace Kestrune {
namespace {

using namespace Engine;

constexpr int kFewestCoins = 120;
constexpr int kMostCoins = 200;
constexpr int kVibrationMilliseconds = 200;

/// Opens a box of coins for an advert. Input is blocked from the reward until the popup closes itself.
class PopupOpenBox final : public PopupItem {
    void InitEvent() override {
        boxSkeleton = Get<Rig>("animation1/SkeletonGraphicOpenBox");
        // Hidden until `Open` puts it in the place of `ImageBox`.
        boxSkeleton->GetNode().Hide();
        Bind("animation1/BtnAd", &PopupOpenBox::OnPlayAd);
        Bind("animation1/BtnClose", &PopupOpenBox::Close);
    }

    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        Publish(EventId_TopRightSortUp, UITopBar::TopRightUpSource::OpenBox);
    }

    void OnPlayAd() { OfferRewardAd({this, &PopupOpenBox::Open}); }

    void Open() {
        // The `+ 1` is there so that 200 itself can be drawn, on the footing that the range leaves
        // out its upper end.
        rewardCoinCount = Runtime::Current().GetRandom().Range(kFewestCoins, kMostCoins + 1);
        Publish(EventId_ScreenBlock);
        Publish(EventId_TopRightSortUp, UITopBar::TopRightUpSource::OpenBox);
        Child("animation1/ImageBox")->Hide();
        boxSkeleton->GetNode().Show();
        boxSkeleton->Play("animation");
        After(2s, &PopupOpenBox::PlayCoinAni);
        Get<CanvasGroup>("animation1/ImageText")->Fade(0, 0.3s);
        if (DataSaveManager::Player().openVibrateState == 1) Publish(EventId_Vibrate, kVibrationMilliseconds);
        Utils::PlayAudio(AudioConfig::OpenBox);
        Utils::PlayAudio(AudioConfig::Coins);
        Publish(EventId_ShowCoinsChange, rewardCoinCount);
        // The box is used up only here, after the advert, so closing without watching costs none.
        Publish(EventId_BoxChange, -1);
    }

    void PlayCoinAni() {
        Child("animation1/CoinAni")->Show();
        boxSkeleton->Loop("animation2");
        // Changes the balance 2 s after `EventId_ShowCoinsChange` announced the same number.
        Publish(EventId_CoinsChange, rewardCoinCount);
        After(2.5s, &PopupOpenBox::OnAniFinish);
    }

    void OnAniFinish() {
        // Answers the block from `Open`; without it the screen would stay blocked after the popup
        // is gone.
        Publish(EventId_ScreenUnblock);
        Publish(EventId_TopLeftSortDown);
        Close();
    }

    void OnClose() override {
        PopupItem::OnClose();
        // Lowers what `InitView` raised, also when the player closes without opening the box.
        Publish(EventId_TopRightSortDown);
    }

    Ref<Rig> boxSkeleton;
    int rewardCoinCount = 0;
};

REGISTER_COMPONENT(PopupOpenBox);

}  // namespace
}  // namespace Kestrune
