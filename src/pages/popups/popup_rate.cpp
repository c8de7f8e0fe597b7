#include <cmath>

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/data_save_manager.h"
#include "pages/popups/popup_item.h"
#include "services/sdk/velmora_sdk.h"

namespace Kestrune {
namespace {

using namespace Engine;

constexpr float kStars = 5;

/// Asks for stars between two levels. Only all five lead to the store's own prompt.
class PopupRate final : public PopupItem {
    void InitEvent() override {
        slider = Get<Slider>("Slider");
        litStars_ = Get<Image>("Slider/Lit");
        Bind("BtnOK", &PopupRate::OnRate);
        Bind("BtnCancel", &PopupRate::Close);
        DataSaveManager::Player().isShowRate = true;
        Publish(EventId_PauseGameTimeCount);
        slider->SetValue(0);
    }

    /// A star that is touched at all counts whole.
    float ChosenStars() const { return std::ceil(slider->Value() * kStars); }

    void Update() override { litStars_->fillAmount = ChosenStars() / kStars; }

    void OnRate() {
        if (ChosenStars() >= kStars) VelmoraSDK::instance().RequestReview();
        Close();
    }

    void Close() override {
        PopupItem::Close();
        Publish(EventId_StartGameTimeCount);
        StartLastingTimer(0.6s, [] { Publish(EventId_StartNextLevel); });
    }

    Ref<Slider> slider;
    Ref<Image> litStars_;
};

REGISTER_COMPONENT(PopupRate);

}  // namespace
}  // namespace Kestrune
