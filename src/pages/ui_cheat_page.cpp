/*
 * Wires a set of buttons to shortcuts, several of which publish events and leave the work to the
 * subscribers. InitEvent gathers the nodes of the input field and the buttons in controls_, which
 * ShowAll and HideAll walk; the level label stays out of that list. A finished level load
 * refreshes the label with the current level's numbers.
 */
#include "engine/scene/registry.h"
#include "engine/ui/input_field.h"
#include "framework/core/local_storage_util.h"
#include "framework/core/parse_int.h"
#include "framework/ui/abutton.h"
#include "framework/ui/ui_base.h"
#include "game/data_save_manager.h"
#include "pages/page_tools.h"
#include "services/ads/ad_manager.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// The developers' controls. They lie over whatever is shown, outside the page stack, for the rest of the
/// run.
class UICheatPage final : public UIBase {
    void InitEvent() override {
        levelIdTmp = Get<Text>("LevelTMP");
        inputField = Get<InputField>("InputField (TMP)");
        // This assignment starts the list afresh, so it has to come before the AddButton calls,
        // which append to it.
        controls_ = {inputField->GetNode()};
        AddButton("BtnShow", &UICheatPage::ShowAll);
        AddButton("BtnHide", &UICheatPage::HideAll);
        AddButton("BtnNoAd", &UICheatPage::SkipAdverts);
        AddButton("BtnUnLockLevel", &UICheatPage::UnlockLevel);
        AddButton("BtnLoad", &UICheatPage::LoadLevel);
        AddButton("BtnHideUI", &UICheatPage::HideUI);
        AddButton("BtnJump", &UICheatPage::JumpLevel);
        AddButton("BtnClear", &UICheatPage::ClearStore);
        Subscribe(EventId_GameLevelLoadComplete, &UICheatPage::OnRefreshLevel);
        PageFlags::instance().isCheating = true;
    }

    void AddButton(std::string_view name, void (UICheatPage::*action)()) {
        Get<AButton>(name)->SetClickCallback(this, action);
        controls_.push_back(Child(name));
    }

    void Preload(Callback<> cb) override {
        UIBase::Preload(std::move(cb));
        PreloadComplete();
    }

    void InitView() override { ShowAll(); }

    void ShowAll() {
        for (const Ref<Node>& control : controls_) control->Show();
    }

    void HideAll() {
        for (const Ref<Node>& control : controls_) control->Hide();
    }

    void HideUI() {
        Publish(EventId_HideUI);
        levelIdTmp->GetNode().Hide();
        HideAll();
    }

    void SkipAdverts() {
        AdManager::instance().SetCheat(true);
        // The home page reads this same flag for its no-ads button, which follows when that page
        // next runs its InitView.
        AdManager::instance().IsNoAd = true;
    }

    void UnlockLevel() {
        Publish(EventId_UnlockAllLevel);
        isAllUnlock = true;
    }

    void LoadLevel() {
        // Levels are unlocked before the load, unless isAllUnlock says this page has done it
        // already. Text that is no number makes ParseInt return nothing, and then no level is
        // loaded, though the unlocking has taken place.
        if (!isAllUnlock) UnlockLevel();
        if (const auto id = ParseInt(inputField->GetText())) Publish(EventId_LoadLevelById, *id);
    }

    void JumpLevel() { Publish(EventId_JumpLevel); }

    /// The records in memory stay, and the next save writes them again.
    void ClearStore() { LocalStorageUtil::DeleteAll(); }

    void OnRefreshLevel() {
        const auto& row = CurrentLevel().Cfg();
        levelIdTmp->SetText(
            fmt::format("Id=>{}({})order=>{}", row.id, row.cfgIndex, DataSaveManager::Player().levelIndex));
    }

    Ref<Text> levelIdTmp;
    Ref<InputField> inputField;
    std::vector<Ref<Node>> controls_;
    bool isAllUnlock = false;
};

REGISTER_COMPONENT(UICheatPage);

}  // namespace
}  // namespace Kestrune
