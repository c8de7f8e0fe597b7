/*
 * Turns a popup's bare name into a request, such as class Kestrune.PopupAddTime with its layout
 * key, and opens the host page with it.
 */
#include "framework/ui/popup_data.h"

#include "framework/ui/ui_manager.h"

namespace Kestrune {

PopupData PopupData::For(std::string_view popup, std::string title, std::string des) {
    return {std::move(title), UIConfig::LayoutKey(popup), std::move(des),
            std::string("Kestrune.").append(popup)};
}

void PushPopup(PopupData request) {
    UIManager::instance().PushView(UIConfig::kPopup, std::make_shared<PopupData>(std::move(request)));
}

}  // namespace Kestrune
