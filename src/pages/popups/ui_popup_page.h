// The page that hosts every popup, over a blurred capture of the screen. Its page data is the request.
//
// Invariants: one popup is hosted at a time, and a later request replaces it. The screen is blocked from a
// request until its popup is up or has failed to load. A host that closes itself leaves the page stack
// through `EventId_TopBarReturn`, published once.
#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/ui/screen_blur_effect.h"
#include "pages/atlas_page.h"
#include "pages/popups/popup_item.h"

namespace Kestrune {

class UIPopupPage final : public AtlasPage {
public:
    UIPopupPage() : AtlasPage("PopupPage") {}

    /// Whether a tap beside the popup closes it.
    bool canCloseByBg = true;

    void InitEvent() override;
    void Preload(Engine::Callback<> cb) override;
    void InitView() override;
    void Close() override;
    /// The hide tween is always `MaxToMin`.
    void Close(bool ani, PopupType type) override;
    void OnBack() override;

    /// Fades the popup out, then runs `ac`.
    void OnCloseAni(Engine::Callback<> ac);
    void SetOnCloseBg(bool canClose) { canCloseByBg = canClose; }

private:
    PopupRequest Request() const { return Data().Or<PopupRequest>(); }
    void ShowBackdrop(const ScreenBlurEffect::Capture& capture);
    /// Asks for the pictures of the request's layout, if it has been loaded before, while the popup is on its
    /// way.
    void PreparePopup();
    void LoadPopup();
    void Host(const Engine::Template& layout, const PopupRequest& request);
    void OnLoadFailed();
    void DestroyPopup();
    void Leave();
    Engine::Tween FadeTo(float alpha, Engine::Seconds length);

    Engine::Ref<Engine::Text> titleTmp;
    Engine::Ref<Engine::Node> containerObj;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<PopupItem> curItem;
    Engine::Tween fade_;
    /// Held until the popup is hosted, so that they are made ready.
    std::vector<Engine::Handle<Engine::Sprite>> comingPictures_;
    bool isLeaving_ = false;
};

}  // namespace Kestrune
