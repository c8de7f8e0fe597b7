// The page table: what each page is called, where it is shown and how it comes and goes.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/core/payload.h"

namespace Kestrune {

/// From the bottom up. `Sole` holds one page at a time.
enum class LayerType { Scene, Sole, Panel, Loading, WorldTips };

enum class PopupType { None, MinToMax, MaxToMin, LeftToRight, RightToLeft, TopToBottom, BottomToTop };

/// A page's record, shared by every showing of it.
struct UIData {
    int ID = 0;
    /// The registered class that is added to the layout's root.
    std::string ClassName;
    std::string PrefabPath;
    Kestrune::PopupType PopupType = Kestrune::PopupType::None;
    Kestrune::LayerType LayerType = Kestrune::LayerType::Scene;
    /// Destroyed when closed, rather than kept for its next showing.
    bool IsDestroy = false;
    /// Dims what lies below it.
    bool IsDarkRect = false;
    bool IsSync = false;
    /// Lets the page it displaces from the `Sole` layer slide out first.
    bool needWaitAni = true;
    /// Of the latest request to open it.
    Payload Data;
};

/// The page names, and `GetId(name)` for each as `k...`.
namespace UIConfig {

inline constexpr std::string_view UITopBar = "UITopBar";
inline constexpr std::string_view UIHomePage = "UIHomePage";
inline constexpr std::string_view UILevelPage = "UILevelPage";
inline constexpr std::string_view UIPopup = "UIPopup";
inline constexpr std::string_view UIShopPage = "UIShopPage";
inline constexpr std::string_view UIPlayGamePage = "UIPlayGamePage";
inline constexpr std::string_view UICheatPage = "UICheatPage";
inline constexpr std::string_view UILevelSelectPage = "UILevelSelectPage";
inline constexpr std::string_view UILoadingPage = "UILoadingPage";
inline constexpr std::string_view UIWorldTipsPage = "UIWorldTipsPage";
inline constexpr int LayerTop = 3;
inline constexpr int LayerMiddle = 1;

/// 0 for an unknown name.
constexpr int GetId(std::string_view uiName) {
    int id = 0;
    for (const auto name : {UITopBar, UIHomePage, UILevelPage, UIPopup, UIShopPage, UIPlayGamePage,
                            UICheatPage, UILevelSelectPage, UILoadingPage, UIWorldTipsPage}) {
        ++id;
        if (name == uiName) return id;
    }
    return 0;
}

inline constexpr int kTopBar = GetId(UITopBar);
inline constexpr int kHomePage = GetId(UIHomePage);
inline constexpr int kLevelPage = GetId(UILevelPage);
inline constexpr int kPopup = GetId(UIPopup);
inline constexpr int kShopPage = GetId(UIShopPage);
inline constexpr int kPlayGamePage = GetId(UIPlayGamePage);
inline constexpr int kCheatPage = GetId(UICheatPage);
inline constexpr int kLevelSelectPage = GetId(UILevelSelectPage);
inline constexpr int kLoadingPage = GetId(UILoadingPage);
inline constexpr int kWorldTipsPage = GetId(UIWorldTipsPage);

/// The asset key of the layout of a page, popup or cell.
std::string LayoutKey(std::string_view name);

}  // namespace UIConfig

class UIController {
public:
    /// Registers the game's ten pages.
    void Init();
    /// A repeated id is logged, and the first record stays.
    void Register(UIData data);
    /// Null, and an error line, for an unknown id.
    UIData* GetUIData(int uiId);

private:
    std::map<int, UIData> uiMap_;
};

}  // namespace Kestrune
