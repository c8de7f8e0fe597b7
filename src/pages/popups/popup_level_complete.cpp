/*
 * Stops the level's clock and recording, shows the level's finishing text and leads on to the next
 * level. The next button ends in `Close`, which fades the popup out before closing the host and
 * leaves the start of the next level to a timer that outlives both.
 */
#include "engine/scene/registry.h"
#include "framework/core/localize_utils.h"
#include "pages/page_tools.h"
#include "pages/popups/ui_popup_page.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// Ends a level that was won. The only way on is the next level.
class PopupLevelComplete final : public PopupItem {
public:
    void CheckAd() { OfferFullAd(); }

    void ShowWarning() {
        // `PopupWarning` reads this flag as a level just won, so entering from there starts the
        // next level.
        PopupData request = PopupData::For("PopupWarning", "", "Unlock");
        request.data = true;
        PushPopup(std::move(request));
    }

private:
    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        Publish(EventId_PauseGameTimeCount);
        page->canCloseByBg = false;
        btnNext = Bind("LevelComplete1/BtnClose", &PopupLevelComplete::OnCloseNext);
        const auto btnShare = Bind("LevelComplete1/BtnShare", &PopupLevelComplete::OnShare);
        PopIn(btnNext->GetNode(), 0.24s);
        PopIn(btnShare->GetNode(), 0.24s);
        Get<Text>("LevelComplete1/TextFinish")
            ->SetText(LocalizeUtils::GetLocalizeText(CurrentLevel().Cfg().completeDes));
        Publish(EventId_StopRecord);
        Publish(EvenetId_StopRecordLevelTime);
    }

    void OnCloseNext() {
        // Disabled first because each run of `Close` starts its own timer, and a second tap would
        // ask for another next level.
        btnNext->interactable = false;
        Close();
    }

    void OnShare() { Publish(EvenId_OnShare); }

    void Close() override {
        page->OnCloseAni({this, [this] { page->Close(false, PopupType::None); }});
        // Longer than the 0.4 s fade in `OnCloseAni`, so that the host is closing before the next
        // level is asked for.
        StartLastingTimer(0.6s, [] { Publish(EventId_StartNextLevel); });
        OfferFullAd();
        CurrentLevel().isFirstFinish = false;
    }

    Ref<AButton> btnNext;
};

REGISTER_COMPONENT(PopupLevelComplete)
    .Method("CheckAd", &PopupLevelComplete::CheckAd)
    .Method("ShowWarning", &PopupLevelComplete::ShowWarning);

}  // namespace
}  // namespace Kestrune
