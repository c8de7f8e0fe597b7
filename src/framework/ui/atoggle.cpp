/*
 * Runs the callback from the toggle's value event, filtered by the last value seen. The pictures
 * are updated before that filter, so they follow repeated events too. `TouchCallback` takes the
 * same path with `playSound_` cleared.
 */
#include "framework/ui/atoggle.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/core/audio_manager.h"

namespace Kestrune {

REGISTER_COMPONENT(AToggle);
REGISTER_COMPONENT(WToggle);

void AToggle::OnCreate() {
    Toggle::OnCreate();
    if (HideGraphic && graphic) graphic->GetNode().Hide();
}

void AToggle::AddClick() {
    resetData();
    onValueChanged.Add(this, &AToggle::OnClickFunction);
}

void AToggle::resetData() {
    callback_ = nullptr;
    onValueChanged.Remove(this, &AToggle::OnClickFunction);
}

void AToggle::OnClickFunction(bool boo) {
    ShowGraphics(boo);
    if (std::exchange(oldIsOn_, IsOn()) == IsOn() && !RepeatClick) return;
    if (Sound != ButtonSound::Empty && playSound_) AudioManager::instance().PlayAudio("Sound/Button");
    callback_();
    playSound_ = true;
}

void AToggle::TouchCallback() {
    playSound_ = false;
    // `oldIsOn_` starts false, so a toggle that is already on but has had no event yet still runs
    // its callback here.
    IsOn() ? OnClickFunction(true) : SetOn(true);
}

void AToggle::ShowGraphics(bool isOn) {
    if (HideGraphic && graphic) graphic->GetNode().SetActive(isOn);
}

void AToggle::Load(Engine::Fields& fields) {
    Toggle::Load(fields);
    ReadButtonSound(fields, Sound);
    fields.Read("HideGraphic", HideGraphic);
    fields.Read("RepeatClick", RepeatClick);
}

void WToggle::ShowGraphics(bool isOn) {
    AToggle::ShowGraphics(isOn);
    // This picture follows the value even with `HideGraphic` off, unlike the check mark.
    if (graphic2) graphic2->SetActive(!isOn);
}

void WToggle::Load(Engine::Fields& fields) {
    AToggle::Load(fields);
    fields.Read("graphic2", graphic2);
}

}  // namespace Kestrune
