// Opens and closes pages by id, and keeps the stack that Return walks back through.
//
// Invariants: every screen block raised here is followed by an unblock, also when a load fails or a request
// cuts another short. A request for a page that is on its way out ends that first, and opens it anew. Closing
// does not pop and popping does not close.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "framework/ui/ui_layer.h"

namespace Kestrune {

class UIManager final : public Singleton<UIManager> {
public:
    struct StackEntry {
        Engine::Ref<UIBase> page;
        /// Outlives the page, which may be destroyed while it is on the stack.
        UIData* record = nullptr;
    };

    UIController uiController;
    UILayer uiLayer;
    /// The pushed pages, top last.
    std::vector<StackEntry> UIStack;

    void Init(Engine::Node& root);

    /// Shows a page outside the stack. `ac` runs after its `InitView`.
    void ShowViewAsync(int id, Payload data = {}, PopupType popupType = PopupType::None,
                       Engine::Callback<> ac = {});
    /// Shows a page with its own tween and pushes it. A page that is shown already only gets `InitView`
    /// again, and not even that if it is on top with the very same data.
    void PushView(int id, Payload data = {}, Engine::Callback<> ac = {});
    /// Leaves the top page and, unless that is a panel, shows the one beneath again.
    void PopView(Engine::Callback<> ac = {});
    void ClearViewStack() { UIStack.clear(); }

    /// With `ani`, after the hide tween of `type`; `None` stands for the page's own.
    void CloseView(int id, bool ani = false, PopupType type = PopupType::None);
    void CloseAllView(int ignoreId) { uiLayer.CloseLayerAll(ignoreId); }
    void DestroyView(UIBase& ui);
    void DestroyView(int id);

    /// The page object of that id, shown or not; empty if there is none.
    Engine::Ref<UIBase> FindView(int id) const;
    bool IsShowView(int id) const;

    /// Builds a page's layout ahead of `ShowView`.
    void PreloadView(int id, const Engine::Callback<>& cb);
    /// Loads without waiting and blocks nothing.
    void ShowView(int id, Payload data = {});

private:
    using PageStep = Engine::Callback<UIBase&>;

    // Opening.
    void Load(UIData& record, const PageStep& then);
    Engine::Ref<Engine::Node> BuildLayout(const UIData& record) const;
    UIBase& Attach(Engine::Node& layout, UIData& record);
    void Preload(UIBase& page, const PageStep& then);
    /// With the screen blocked, which `then` must undo.
    void PreloadBlocked(UIBase& page, const PageStep& then);
    void RunPreload(UIBase& page, Engine::Callback<> continuation);
    void Place(UIBase& page, PopupType type);
    void PlaceAndPush(UIBase& page, const Engine::Callback<>& ac);

    // Closing.
    /// Cuts short the page's hide tween or slide-out, if it has one.
    void FinishLeaving(int id);
    void FinishClose(int id);
    /// Whether the screen was blocked for that page.
    bool StopWaitingFor(int id);
    void TakeOut(UIBase& page);
    void Forget(UIBase& page);
    bool IsLive(const StackEntry& entry) const;

    std::map<int, Engine::Ref<Engine::Node>> preloaded_;
    std::map<int, Engine::Ref<UIBase>> open_;
    std::set<int> loading_;
    // The pages for which the screen is blocked: until their preload ends, and until their hide tween does.
    std::set<int> preloading_;
    std::set<int> hiding_;
};

}  // namespace Kestrune
