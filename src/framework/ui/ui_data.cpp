/*
 * Fills and serves the table of page records. Init derives the class name and layout key from one
 * bare name, and Register files the record under its id. GetUIData returns a pointer into the
 * table, so whatever is written through it, such as new Data, is seen by later lookups.
 */
#include "framework/ui/ui_data.h"

#include "engine/core/log.h"
#include "framework/core/global_config.h"

namespace Kestrune {

std::string UIConfig::LayoutKey(std::string_view name) {
    return fmt::format("{}Prefab/UI/{}.prefab", GlobalConfig::AdrUrl, name);
}

void UIController::Init() {
    using namespace UIConfig;
    using enum LayerType;
    using enum PopupType;
    const auto add = [this](std::string_view className, UIData record) {
        // UIShopPage becomes Kestrune.UIShopPage, with a layout key that ends in
        // Prefab/UI/UIShopPage.prefab.
        record.ClassName = fmt::format("Kestrune.{}", className);
        record.PrefabPath = LayoutKey(className);
        Register(std::move(record));
    };
    add("UITopBar", {.ID = kTopBar, .LayerType = Panel});
    add("UIHomePage", {.ID = kHomePage, .LayerType = Sole});
    add("UILevelPage", {.ID = kLevelPage, .PopupType = RightToLeft, .LayerType = Sole});
    // Class and id names can differ: this class goes with the id of UIPopup, which is 4.
    add("UIPopupPage",
        {.ID = kPopup, .PopupType = MinToMax, .LayerType = Panel, .IsDestroy = true, .IsDarkRect = true});
    add("UIShopPage", {.ID = kShopPage, .PopupType = BottomToTop, .LayerType = Sole, .needWaitAni = false});
    add("UIPlayGamePage", {.ID = kPlayGamePage, .LayerType = Sole});
    add("UICheatPage", {.ID = kCheatPage, .LayerType = Panel});
    add("UILevelSelectPage", {.ID = kLevelSelectPage, .PopupType = RightToLeft, .LayerType = Sole});
    add("UILoadingPage", {.ID = kLoadingPage, .LayerType = Loading});
    add("UIWorldTips",
        {.ID = kWorldTipsPage, .PopupType = BottomToTop, .LayerType = WorldTips, .IsDestroy = true});
}

void UIController::Register(UIData data) {
    const int id = data.ID;
    if (!uiMap_.emplace(id, std::move(data)).second) Engine::Log::Error("Error Same ID = {}", id);
}

UIData* UIController::GetUIData(int uiId) {
    // Map entries do not move, so the pointer stays valid while further pages are registered.
    if (const auto found = uiMap_.find(uiId); found != uiMap_.end()) return &found->second;
    Engine::Log::Error("Error None ID = {}", uiId);
    return nullptr;
}

}  // namespace Kestrune
