/*
 * Builds the stacked layer nodes and moves pages between them and an invisible offstage node.
 * Adding a page first closes what its layer type displaces, then reparents it, resets its
 * transform and refreshes the dark overlay. In the sole layer the displaced page may slide out
 * first; slide_ then holds that page, a timer and the waiting callback until FinishSlideOut ends
 * the slide, on time or early.
 */
#include "framework/ui/ui_layer.h"

#include <ranges>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/ui_popup.h"

namespace Kestrune {

using namespace Engine;

namespace {

// The ids in the page table run from 1 to 10, so passing this as the page to ignore spares none.
constexpr int kNoPage = -1;
constexpr Seconds kSlideOutLength = 0.5s;

/// Where a displaced page goes; zero if it does not slide. One that makes others wait is pushed along by the
/// incoming page. Any other leaves by its own type: on sideways, or back the way it came.
Vec2 SlideOutEnd(const UIData& leaving, PopupType incoming) {
    if (leaving.needWaitAni) return UIPopup::TravelOf(incoming) * UIPopup::kSlideDistance;
    // The shop page comes this way: it is registered with needWaitAni off and BottomToTop, and
    // ends at y = -1500.
    if (leaving.PopupType == PopupType::BottomToTop) return {0, -1500};
    return UIPopup::TravelOf(leaving.PopupType) * Vec2{1, -1} * UIPopup::kSlideDistance;
}

void CloseGuarded(const Ref<UIBase>& page) {
    // Guarded, so that a failing Close keeps neither the remaining pages from closing nor a
    // waiting callback from running.
    if (page) RunGuarded(page, [&] { page->Close(); });
}

}  // namespace

void UILayer::InitLayer(Node& root) {
    // The order of creation is the stacking order, from the scene at the bottom to the tips on
    // top.
    sceneLayer = GetGO("scene", root);
    soleLayer = GetGO("sole", root);
    panelLayer = GetGO("panel", root);
    loadingLayer = GetGO("loading", root);
    worldTipsLayer = GetGO("worldTips", root);
    soleBlack = AddBlack(soleLayer, "soleBlack");
    panelBlack = AddBlack(panelLayer, "panelBlack");

    offstage = GetGO("offstage", root);
    // Pages parked here are neither drawn nor able to catch pointer input.
    const auto unseen = offstage->Add<CanvasGroup>();
    unseen->alpha = 0;
    unseen->blocksRaycasts = false;
}

Ref<Node> UILayer::GetGO(std::string name, Node& parent) {
    const Ref<Node> node = Node::Create(std::move(name), parent);
    node->FillParent();
    return node;
}

Ref<Node> UILayer::AddBlack(Node& parent, std::string name) {
    const Ref<Node> overlay = GetGO(std::move(name), parent);
    overlay->Add<Image>()->color = kBlack.WithAlpha(0.8F);
    overlay->Hide();
    return overlay;
}

Node& UILayer::RootOf(LayerType type) const {
    switch (type) {
        case LayerType::Scene: return sceneLayer;
        case LayerType::Sole: return soleLayer;
        case LayerType::Panel: return panelLayer;
        case LayerType::Loading: return loadingLayer;
        default: return worldTipsLayer;
    }
}

void UILayer::AddLayerAsync(UIBase& ui, PopupType type, const Callback<>& ac) {
    const LayerType layer = ui.UiData->LayerType;
    if (layer == LayerType::Scene) CloseLayerAll(kNoPage);
    // Runs before the new page is reparented, or the search for the old page could find the new
    // one. This call takes care of ac itself, so ac is run below just for the other layers.
    if (layer == LayerType::Sole) CloseLayerAsync(ui, layer, type, kNoPage, ac);
    ui.GetNode().SetParent(RootOf(layer));
    if (layer != LayerType::Sole) ac();
    Present(ui);
}

void UILayer::AddLayer(UIBase& ui) {
    const LayerType layer = ui.UiData->LayerType;
    if (layer == LayerType::Scene) CloseLayerAll(kNoPage);
    if (layer == LayerType::Sole) CloseLayer(layer, kNoPage);
    ui.GetNode().SetParent(RootOf(layer));
    Present(ui);
}

void UILayer::Present(UIBase& ui) {
    Node& node = ui.GetNode();
    // A tween left from an earlier showing would carry the page off again.
    node.KillTweens();
    node.Show();
    node.SetLocalPosition({});
    node.SetScale(1);
    // Comes after the reparenting, because the overlay's place depends on the page's index in its
    // layer.
    FlushDarkLayerOf(ui);
}

void UILayer::RemoveLayer(UIBase& page) {
    if (!Holds(page)) return;
    page.GetNode().Hide();
    page.GetNode().SetParent(offstage);
    // With the page gone from the layer, the overlay moves to the next dark page or hides.
    FlushDarkLayerOf(page);
    // A page closed in mid-slide ends the slide now, so the callback does not wait for the timer.
    if (SlidingOut() == &page) FinishSlideOut();
}

void UILayer::CloseLayerAsync(const UIBase& curUi, LayerType type, PopupType popupType, int ignoreId,
                              const Callback<>& ac) {
    // One slide runs at a time: an unfinished one is completed, callback included, before the next
    // page is displaced.
    FinishSlideOut();
    const Ref<UIBase> old = RootOf(type).TryGetInChildren<UIBase>();
    if (!old) return ac();
    if (old->UiData->ID == ignoreId) return;

    // A zero end means no slide: the old page closes at once and ac runs without delay. Opening
    // the shop page, whose needWaitAni is off, takes this path.
    const Vec2 end = curUi.UiData->needWaitAni ? SlideOutEnd(*old->UiData, popupType) : Vec2{};
    if (end == Vec2{}) {
        CloseGuarded(old);
        return ac();
    }
    // The slide ends by a timer of the layer's, which no one can kill along with the page's tweens.
    UIPopup::SlideAlong(old->GetNode(), end, end, kSlideOutLength).SetEase(Ease::OutSine);
    slide_ = {old, Tween::Wait(*this, kSlideOutLength).Then(this, &UILayer::FinishSlideOut), ac};
}

void UILayer::FinishSlideOut() {
    // Taken out of slide_ first, because closing the page can lead back here through RemoveLayer,
    // and the callback may start another slide.
    const std::optional<Slide> slide = std::exchange(slide_, std::nullopt);
    if (!slide) return;
    // When a slide is cut short, its timer would otherwise still fire and end a later slide too
    // early.
    slide->timer.Kill();
    if (slide->page && Holds(slide->page)) {
        if (!slide->page->UiData->needWaitAni) Log::Info("UI=>{}", slide->page->GetNode().Name());
        CloseGuarded(slide->page);
    }
    // Runs even if the page is already gone, since the opening of the next page waits for it.
    slide->done();
}

void UILayer::CloseLayer(LayerType type, int ignoreId) {
    // A copy, since closing a page takes its node out of the layer during the walk. A node may
    // also be destroyed meanwhile, hence the check on child.
    const std::vector<Ref<Node>> children = RootOf(type).Children();
    for (const Ref<Node>& child : children | std::views::reverse) {
        const Ref<UIBase> page = child ? child->TryGet<UIBase>() : nullptr;
        if (page && Holds(page) && page->UiData->ID != ignoreId) CloseGuarded(page);
    }
}

void UILayer::CloseLayerAll(int ignoreId) {
    // World tips are left out, so they outlast the arrival of a scene page.
    for (const auto type : {LayerType::Scene, LayerType::Sole, LayerType::Panel, LayerType::Loading}) {
        CloseLayer(type, ignoreId);
    }
}

void UILayer::FlushDarkLayerOf(const UIBase& page) {
    const LayerType layer = page.UiData->LayerType;
    if (layer == LayerType::Sole || layer == LayerType::Panel) FlushDarkLayer(layer);
}

void UILayer::FlushDarkLayer(LayerType type) {
    const Node& root = type == LayerType::Sole ? soleLayer : panelLayer;
    Node& overlay = type == LayerType::Sole ? soleBlack : panelBlack;
    const int count = root.ChildCount();
    // Coming down from the top, the overlay leaves no gap below the page for it to close.
    const int adjustment = count >= 4 && !root.Child(count - 1)->Peek<UIBase>() ? 1 : 0;
    // Searches from the top, so the uppermost dark page decides where the overlay goes.
    for (int index = count - 1; index >= 0; --index) {
        const UIBase* page = root.Child(index)->Peek<UIBase>();
        if (page && page->UiData->IsDarkRect) {
            // Lifting the overlay from below the page shifts the page down by one, hence index -
            // 1: with the overlay at 0 and the page at 2, the overlay goes to 1 and the page is
            // back at 2. With the overlay on top at 3, nothing shifts, and the adjustment puts it
            // at 2, which pushes the page up to 3.
            overlay.SetSiblingIndex(std::max(index - 1 + adjustment, 0));
            return overlay.Show();
        }
    }
    overlay.Hide();
}

}  // namespace Kestrune
