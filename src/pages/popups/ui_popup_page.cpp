/*
 * Hosts popups one at a time and sees each through from request to removal. `InitView` blocks the
 * screen and fades out a popup that is still up; `LoadPopup` then fetches the layout, waits for
 * its pictures and passes on to `Host`, which creates the popup and lifts the block. Both forms of
 * `Close` end in `Leave`, which shares `isLeaving_` with `OnBack` so that the page is taken down
 * once. Fades of the container all go through `FadeTo`.
 */
#include "pages/popups/ui_popup_page.h"

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/audio_config.h"
#include "framework/core/utils.h"
#include "framework/ui/ui_manager.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr Seconds kFadeLength = 0.25s;

}  // namespace

REGISTER_COMPONENT(UIPopupPage);

void UIPopupPage::InitEvent() {
    AtlasPage::InitEvent();
    titleTmp = Get<Text>("TitleTMP");
    containerObj = Child("Container");
    canvasGroup = containerObj->Get<CanvasGroup>();
    Get<Button>("bg")->onClick.Add(this, [this] {
        // Read at the moment of the tap, because popups change it while they are up.
        if (canCloseByBg) Close(true, PopupType::None);
    });
    if (const PopupRequest request = Request()) {
        // A `des` of `Unlock` drops frame and title even if `needBg` is set.
        const bool isFramed = request->needBg && request->des != "Unlock";
        Child("Image")->SetActive(isFramed);
        titleTmp->GetNode().SetActive(isFramed);
    }
    // The popup is hosted once the screen behind it has been captured, a frame from now at the soonest.
    PreparePopup();
    Subscribe(EventId_ChangePopupTitle, [this](const std::string& title) { titleTmp->SetText(title); });
}

void UIPopupPage::Preload(Callback<> cb) {
    UIBase::Preload(std::move(cb));
    // A page already in the layer keeps the backdrop it has, and no new capture is asked for.
    if (UIManager::instance().uiLayer.Holds(*this)) return PreloadComplete();
    ScreenBlurEffect::Instance()->EnableBlurRender(nullptr, {this, &UIPopupPage::ShowBackdrop});
}

void UIPopupPage::ShowBackdrop(const ScreenBlurEffect::Capture& capture) {
    const auto backdrop = UIManager::instance().uiLayer.panelBlack->GetOrAdd<RawImage>();
    backdrop->texture = capture;
    backdrop->color = kWhite.WithAlpha(0);
    backdrop->Fade(1, kFadeLength).SetEase(Ease::Linear);
    // Does not wait for the backdrop, which is still fading in at this point.
    PreloadComplete();
}

void UIPopupPage::InitView() {
    Publish(EventId_ScreenBlock);
    if (!curItem) return LoadPopup();
    // A close that the old popup still has coming must not take the new one with it.
    curItem->SetOnClosedListener(nullptr);
    PreparePopup();
    FadeTo(0, kFadeLength).Then(this, [this] {
        DestroyPopup();
        LoadPopup();
    });
}

void UIPopupPage::PreparePopup() {
    const PopupRequest request = Request();
    Assets& assets = Runtime::Current().GetAssets();
    const Handle<Template> layout = request ? assets.LoadedTemplate(request->viewPath) : nullptr;
    comingPictures_ = layout ? assets.PicturesOf(*layout) : std::vector<Handle<Sprite>>{};
    PrepareToDraw(comingPictures_);
}

void UIPopupPage::LoadPopup() {
    const PopupRequest request = Request();
    // A missing request is handled like a failed load, which lifts the block from `InitView` and
    // closes the page.
    if (!request) return OnLoadFailed();
    // A popup shown for the first time names its pictures only now.
    const auto onLoaded = [this, request](const Handle<Template>& layout) {
        comingPictures_ = Runtime::Current().GetAssets().PicturesOf(*layout);
        PrepareToDraw(comingPictures_);
        WhenReadyToDraw(*this, comingPictures_, kLongestPictureWait,
                        {this, [this, request, layout] {
                             // Loading and waiting take time, in which the page may have closed or
                             // received another request. The pointers are compared, so a new
                             // request counts as different even if its contents are the same.
                             if (request == Request() && !isLeaving_) Host(*layout, request);
                         }});
    };
    AdrRes::AdrResManager::LoadAssetAsync<Template>(request->viewPath, this, onLoaded,
                                                    {this, &UIPopupPage::OnLoadFailed});
}

void UIPopupPage::Host(const Template& layout, const PopupRequest& request) {
    try {
        curItem = layout.Instantiate(containerObj)->Add(request->className).As<PopupItem>();
        curItem->InitPage(this);
        curItem->InitView(request);
    } catch (const std::exception&) {
        // Lifts the block and closes the page before the exception travels on. If the popup was
        // already created, `Leave` also destroys it.
        OnLoadFailed();
        throw;
    }
    comingPictures_.clear();
    curItem->SetOnClosedListener({this, [this] { Close(true, PopupType::None); }});
    titleTmp->SetText("");
    FadeTo(1, kFadeLength);
    Utils::PlayAudio(AudioConfig::Popups);
    Publish(EventId_ScreenUnblock);
}

void UIPopupPage::OnLoadFailed() {
    Publish(EventId_ScreenUnblock);
    Close(true, PopupType::None);
}

void UIPopupPage::Close() {
    UIBase::Close();
    Leave();
}

void UIPopupPage::Close(bool ani, PopupType /*type*/) {
    UIBase::Close(ani, PopupType::MaxToMin);
    Leave();
}

void UIPopupPage::Leave() {
    // `exchange` hands back the old value, so a repeated call stops here and the return event goes
    // out once.
    if (std::exchange(isLeaving_, true)) return;
    fade_.Kill();
    // Must come before `DestroyPopup`, which clears `curItem`.
    if (curItem) curItem->OnClose();
    DestroyPopup();
    Publish(EventId_TopBarReturn);
}

// The pop that follows the host's own close finds it already shrinking: a second hide would snap it back to
// full size for the rest of the way.
void UIPopupPage::OnBack() {
    if (!std::exchange(isLeaving_, true)) UIBase::Close(true, PopupType::None);
    // After `Leave` this is null, so a popup that got `OnClose` does not get `OnBack` as well.
    if (curItem) curItem->OnBack();
}

void UIPopupPage::OnCloseAni(Callback<> ac) {
    // Starts from full strength even if the fade-in of `Host` has not finished.
    canvasGroup->alpha = 1;
    FadeTo(0, 0.4s).Then(std::move(ac));
}

void UIPopupPage::DestroyPopup() {
    // The field is cleared before the node is destroyed, so later calls find null.
    if (curItem) std::exchange(curItem, nullptr)->GetNode().Destroy();
}

Tween UIPopupPage::FadeTo(float alpha, Seconds length) {
    // The earlier fade has to end first, or two would drive the same alpha.
    fade_.Kill();
    fade_ = canvasGroup->Fade(alpha, length);
    return fade_;
}

}  // namespace Kestrune
