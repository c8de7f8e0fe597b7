#include "framework/ui/ui_base.h"

#include "framework/ui/ui_manager.h"

namespace Kestrune {

void UIBase::PreloadComplete() {
    // Cleared first: the continuation may ask for this page again and store the next one.
    std::exchange(preloadCb_, nullptr)();
    if (!isPreloaded_) PreloadOnce();
}

void UIBase::Close() {
    UIManager::instance().CloseView(UiData->ID, false, PopupType::None);
}

void UIBase::Close(bool ani, PopupType type) {
    UIManager::instance().CloseView(UiData->ID, ani, type);
}

void UIBase::RmoveLayer() {
    preloadCb_ = nullptr;
    RemoveView();
}

}  // namespace Kestrune
