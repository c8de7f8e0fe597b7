// The five layers under the UI root, and the dark overlays that dim what lies below a page.
//
// Invariants: the `Sole` layer holds one page, and a second only while that one slides out. The callback of a
// placement runs however the slide ends.
#pragma once

#include <optional>
#include <string>

#include "framework/ui/ui_base.h"

namespace Kestrune {

class UILayer final : public Engine::Object {
public:
    Engine::Ref<Engine::Node> sceneLayer;
    Engine::Ref<Engine::Node> soleLayer;
    Engine::Ref<Engine::Node> panelLayer;
    Engine::Ref<Engine::Node> loadingLayer;
    Engine::Ref<Engine::Node> worldTipsLayer;
    Engine::Ref<Engine::Node> soleBlack;
    Engine::Ref<Engine::Node> panelBlack;
    /// Where pages wait, unseen and at their real size, while they are in no layer.
    Engine::Ref<Engine::Node> offstage;

    void InitLayer(Engine::Node& root);
    /// A new node that fills `parent`.
    static Engine::Ref<Engine::Node> GetGO(std::string name, Engine::Node& parent);
    /// A new, hidden overlay.
    static Engine::Ref<Engine::Node> AddBlack(Engine::Node& parent, std::string name);

    /// Whether the page is in a layer.
    bool Holds(const UIBase& page) const { return page.GetNode().Parent() != offstage; }

    /// Places the page. `ac` runs once the layer is ready: in the `Sole` layer, when the old page has gone.
    void AddLayerAsync(UIBase& ui, PopupType type, const Engine::Callback<>& ac);
    /// Places the page, and closes at once whatever it displaces.
    void AddLayer(UIBase& ui);
    void RemoveLayer(UIBase& page);

    /// Makes the page in layer `type` give way to `curUi`, which comes in by `popupType`.
    void CloseLayerAsync(const UIBase& curUi, LayerType type, PopupType popupType, int ignoreId,
                         const Engine::Callback<>& ac);
    void CloseLayer(LayerType type, int ignoreId);
    /// Every layer but `WorldTips`.
    void CloseLayerAll(int ignoreId);

    /// The page that is sliding out, if one is.
    Engine::Ref<UIBase> SlidingOut() const { return slide_ ? slide_->page : nullptr; }
    /// Closes that page now.
    void FinishSlideOut();

    /// Puts the overlay of the `Sole` layer, or else of the `Panel` layer, under the topmost page that dims.
    void FlushDarkLayer(LayerType type);

private:
    struct Slide {
        Engine::Ref<UIBase> page;
        Engine::Tween timer;
        Engine::Callback<> done;
    };

    Engine::Node& RootOf(LayerType type) const;
    void Present(UIBase& ui);
    void FlushDarkLayerOf(const UIBase& page);

    std::optional<Slide> slide_;
};

}  // namespace Kestrune
