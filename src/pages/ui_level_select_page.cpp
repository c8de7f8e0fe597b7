/*
 * Shows the current pack's levels in a grid, opens the tapped one and lays a guide over the first
 * for a new player. The grid is set up by the first Preload that gets the cell template, and later
 * openings keep it; if the template fails to load, the page opens without a grid, which is why the
 * code tests gridView. Refresh redraws the cells and the advert count from the shared progress.
 * Starting a level runs through an event, so taps and other publishers both end in PlayGame.
 */
#include "pages/ui_level_select_page.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/screen.h"
#include "framework/core/adr_res_manager.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "pages/page_tools.h"
#include "pages/ui_top_bar.h"

namespace Kestrune {

using namespace Engine;

namespace {

const LevelController::LevelList& ListedLevels() {
    return Progression().GetLevelList(Progression().CurrentPackData());
}

// With the states Complete, Complete, UnPlay the result is 2; a list without an unplayed level, an
// empty one included, gives 0.
int FirstUnplayedIndex() {
    const auto& levels = ListedLevels();
    const auto first = std::ranges::find(levels, LevelState::UnPlay, &LevelData::levelState);
    return first == levels.end() ? 0 : static_cast<int>(first - levels.begin());
}

}  // namespace

REGISTER_COMPONENT(UILevelSelectPage);

void UILevelSelectPage::InitEvent() {
    AtlasPage::InitEvent();
    unlockBtn = Child("UnlockBtn");
    adCountTMP = Get<Text>("UnlockBtn/AdCountTMP");
    guideLayer_ = Child("ItemContent");
    unlockBtn->Get<AButton>()->SetClickCallback(this, &UILevelSelectPage::OnOpenUnlock);

    Subscribe(EventId_PlayLevelGame, &UILevelSelectPage::PlayGame);
    Subscribe(EventId_GuideInfo, &UILevelSelectPage::OnGuideInfo);
    Subscribe(EventId_RefreshLevelSelectPage, &UILevelSelectPage::Refresh);
    Subscribe(EventId_HideLevelGuide, [this] { guideLayer_->Hide(); });
    Subscribe(EventId_UnlockAllLevel, [this] { unlockBtn->Hide(); });
    Subscribe(EventId_TiktokShortcutExist, [this] { Child("BtnShortcut")->Hide(); });
    Subscribe(EventId_TiktokShortcutNotExist, [this] { Child("BtnShortcut")->Show(); });
    Subscribe(EventId_TiktokShortcutSucess, &UILevelSelectPage::OnShortcutMade);
}

void UILevelSelectPage::Preload(Callback<> ac) {
    UIBase::Preload(std::move(ac));
    // A grid from an earlier opening is kept. Without one the template is loaded, and both
    // outcomes end in PreloadComplete, so a failed load does not leave the page waiting.
    if (gridView) return PreloadComplete();
    AdrRes::AdrResManager::LoadAssetAsync<Template>(UIConfig::LayoutKey("LevelItem"), this,
                                                    &UILevelSelectPage::SetUpGrid,
                                                    {this, [this] { PreloadComplete(); }});
}

void UILevelSelectPage::SetUpGrid(const Handle<Template>& cell) {
    gridView = Get<AGridView>("GridView");
    gridView->SetItem(cell);
    gridView->OnCellClicked(this, &UILevelSelectPage::OnPlayLevel);
    gridView->onValueChanged.Set(this, &UILevelSelectPage::MoveGuideWithGrid);
    PreloadComplete();
}

void UILevelSelectPage::InitView() {
    // Every level opens under the mask of the shared level skeleton, which is all that the opening's first
    // frame shows; later openings have it asked for once the level before is won.
    introMask_ = {Runtime::Current().GetAssets().Load<Sprite>(kIntroMask)};
    PrepareToDraw(introMask_);
    Refresh();
    if (gridView) gridView->ScrollTo(FirstUnplayedIndex(), 0.5s, Ease::Linear, Alignment::Middle);
    Publish(EventId_PlayPackData, Progression().CurrentPackData());
    Publish(EventId_SetTopBarReturnState, UITopBar::PageState::LevelSelect);
    unlockBtn->Hide();
}

void UILevelSelectPage::Refresh() {
    if (gridView) gridView->UpdateContents(ListedLevels());
    adCountTMP->SetText(fmt::format("({}/{})", DataSaveManager::Player().levelAdCount, kAdvertsToUnlockAll));
}

void UILevelSelectPage::OnPlayLevel(int index) {
    const LevelPtr level = ListedLevels().at(static_cast<std::size_t>(index));
    if (level->levelState == LevelState::Locked) {
        PopupData request = PopupData::For("PopupAdLevelUnlock", "", "Unlock");
        request.data = level;
        PushPopup(std::move(request));
        return;
    }
    Publish(EventId_PlayLevelData, level);
    Publish(EventId_PlayLevelGame, level);
    OfferFullAd();
}

void UILevelSelectPage::PlayGame(const LevelPtr& level) {
    Publish(EventId_PlayLevelData, level);
    Publish(EventId_SetTopBarReturnState, UITopBar::PageState::PlayGame);
    UIManager::instance().PushView(UIConfig::kPlayGamePage, level);
    // A finished level is replayed with full hit points. An unplayed one gets no refill here, as
    // the play page settles its points itself; a locked one, should the event bring it, is left
    // untouched.
    if (level->levelState == LevelState::Complete) {
        level->isFirsPlay = false;
        RefillHp(*level);
    } else if (level->levelState == LevelState::UnPlay) {
        level->isFirsPlay = true;
    }
}

void UILevelSelectPage::OnOpenUnlock() {
    PushPopup(PopupData::For("PopupAdLevelUnlock2", "", "Unlock"));
}

void UILevelSelectPage::OnOpenBox() {
    PushPopup(PopupData::For("PopupOpenBox", "Bonus!"));
}

void UILevelSelectPage::OnShortcutMade() {
    Child("BtnShortcut")->Hide();
    // A shortcut counts as one advert towards unlocking everything. The count goes up before the
    // test, so the shortcut that reaches kAdvertsToUnlockAll already unlocks, and the refresh and
    // the save come after the new count.
    if (++DataSaveManager::Player().levelAdCount >= kAdvertsToUnlockAll) Publish(EventId_UnlockAllLevel);
    Publish(EventId_RefreshLevelSelectPage);
    Publish(EventId_SaveAllData);
}

void UILevelSelectPage::OnGuideInfo(const Ref<Node>& cell) {
    guideGo = cell;
    // The flag is set on the first call, and the rest runs then alone; later calls just renew
    // guideGo.
    if (std::exchange(isGuide, true)) return;
    const bool isNewPlayer = DataSaveManager::Levels().completeLevelCount <= 0;
    guideLayer_->SetActive(isNewPlayer);
    if (isNewPlayer) ShowGuide();
}

void UILevelSelectPage::ShowGuide() {
    guideCopy_ = gridView->cellTemplate->Instantiate(guideLayer_);
    const auto item = guideCopy_->Get<LevelItem>();
    // The copy is made outside the grid, so it is initialized and given the first level's content
    // here. This needs a grid and a pack with at least one level: at(0) throws on an empty list.
    item->Initialize();
    item->UpdateContent(ListedLevels().at(0));
    guideCopy_->Get<AButton>()->onClick.Add(this, &UILevelSelectPage::OnClickGuide);
    guideCopy_->SetWorldPosition(guideGo->WorldPosition());

    const Ref<Node> finger = guideLayer_->Child("FingerItem");
    finger->SetParent(guideCopy_);
    finger->SetLocalPosition({130.6, -162.6});
    finger->SetScale(1);
}

void UILevelSelectPage::MoveGuideWithGrid() {
    if (!guideCopy_) return;
    // The copy follows the first cell as the grid scrolls, and hides while the grid has no cell
    // for index 0.
    const Ref<CellBase> first = gridView->CellAt(0);
    guideCopy_->SetActive(static_cast<bool>(first));
    if (first) guideCopy_->SetWorldPosition(first->GetNode().WorldPosition());
}

void UILevelSelectPage::OnClickGuide() {
    OnPlayLevel(0);
    guideCopy_->Destroy();
    guideLayer_->Hide();
}

}  // namespace Kestrune
