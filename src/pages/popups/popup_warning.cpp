#include "engine/scene/registry.h"
#include "framework/ui/ui_manager.h"
#include "pages/page_tools.h"
#include "pages/popups/popup_item.h"

namespace Kestrune {
namespace {

using namespace Engine;

constexpr Seconds kPause = 0.2s;

/// A last word of caution before a level: the next one if a level has just been won, otherwise the current.
class PopupWarning final : public PopupItem {
    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        Bind("Info/BtnClose", &PopupWarning::GiveUp);
        Bind("Info/BtnEnter", &PopupWarning::OnEnter);
        isFromLevelComplete = data->data.Or(false);
    }

    void OnEnter() {
        Close();
        if (isFromLevelComplete) {
            StartLastingTimer(kPause, [] { Publish(EventId_StartNextLevel); });
        } else {
            StartLastingTimer(kPause,
                              [] { Publish(EventId_PlayLevelGame, Progression().CurrentLevelData()); });
        }
    }

    void GiveUp() {
        Close();
        if (isFromLevelComplete) StartLastingTimer(kPause, [] { UIManager::instance().PopView(); });
    }

    bool isFromLevelComplete = false;
};

REGISTER_COMPONENT(PopupWarning);

}  // namespace
}  // namespace Kestrune
