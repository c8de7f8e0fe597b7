/*
 * Lists the packs in a scroll view and sums their levels into a progress bar. InitEvent fills the
 * list and hooks up its taps; InitView fills it again and redraws the progress, so that both match
 * the packs as they are now. A tap on an unlocked pack makes it the current one, and the level
 * list that opens next reads it from there.
 */
#include "engine/anim/clip_player.h"
#include "engine/anim/rig.h"
#include "engine/scene/registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/ui_manager.h"
#include "pages/atlas_page.h"
#include "pages/pack_item.h"
#include "pages/page_tools.h"
#include "pages/ui_top_bar.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// The packs, and the progress through all of them. With a single pack the home page goes straight to its
/// levels, so nothing opens this page.
class UILevelPage final : public AtlasPage {
public:
    UILevelPage() : AtlasPage("LevelPage") {}

    void OnOpenBox() { PushPopup(PopupData::For("PopupOpenBox", "Bonus!")); }

    void OnPlayLevel(int index) {
        const auto& levels = Progression().GetLevelList(Progression().CurrentPackData());
        UIManager::instance().PushView(UIConfig::kPlayGamePage, levels.at(static_cast<std::size_t>(index)));
    }

private:
    void InitEvent() override {
        AtlasPage::InitEvent();
        scrollView = Get<AScrollView>("LevelScrollView");
        scrollView->UpdateData(Progression().packList());
        scrollView->OnCellClicked(this, &UILevelPage::OnCheckLevel);
    }

    void Preload(Callback<> ac) override {
        UIBase::Preload(std::move(ac));
        PreloadComplete();
    }

    void InitView() override {
        Publish(EventId_SetTopBarReturnState, UITopBar::PageState::PackSelect);
        // The list slides in from x = 800 when it was inactive; one that is already showing stays
        // where it is.
        if (Node& list = scrollView->GetNode(); !list.IsActiveSelf()) {
            list.SetLocalPosition({800, list.LocalPosition().y});
            list.TweenLocalX(0, 0.5s).SetEase(Ease::OutSine);
            list.Show();
        }
        ShowProgress();
        scrollView->UpdateData(Progression().packList());
    }

    void ShowProgress() {
        int completed = 0;
        int total = 0;
        for (const PackPtr& pack : Progression().packList()) {
            completed += pack->completeLevelCount;
            total += pack->levelCount;
        }
        Get<Text>("Slider/LevelCount")->SetText(fmt::format("{}/{}", completed, total));
        const auto levelSlider = Get<Slider>("Slider");
        levelSlider->SetValue(0);
        // Two packs with 12 of 20 and 3 of 20 levels done fill the bar to 15 / 40 = 0.375; without
        // the casts the division would give 0. With no levels the bar stays empty, and nothing is
        // divided by zero.
        if (total > 0) levelSlider->TweenValue(static_cast<float>(completed) / static_cast<float>(total), 1s);
    }

    void OnCheckLevel(int index) {
        const PackPtr pack = Progression().packList().at(static_cast<std::size_t>(index));
        if (!Progression().IsPackUnlock(pack)) return;
        // Set before the page is pushed, because that page lists the levels of CurrentPackData.
        Progression().OnSetPackData(pack);
        UIManager::instance().PushView(UIConfig::kLevelSelectPage);
    }

    // Opened without data, the page names the home page as the one to go back to; otherwise it
    // returns an empty payload.
    Payload GetBackData() override { return Data().IsEmpty() ? Payload{UIConfig::kHomePage} : Payload{}; }

    void Close() override {
        if (const auto boxAnimation = Child("BtnBox")->TryGet<ClipPlayer>()) boxAnimation->Stop();
        const auto boxSkeleton = Get<Rig>("BtnBox/SkeletonGraphicLiHe");
        boxSkeleton->ClearTrack(0);
        boxSkeleton->SetToSetupPose();
        AtlasPage::Close();
    }

    Ref<AScrollView> scrollView;
};

REGISTER_COMPONENT(UILevelPage).Method("OnOpenBox", &UILevelPage::OnOpenBox);

}  // namespace
}  // namespace Kestrune
