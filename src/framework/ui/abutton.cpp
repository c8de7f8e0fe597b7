/*
 * Runs the stored callback from the button's click event, and plays the sound from the pointer
 * release, apart from that event.
 */
#include "framework/ui/abutton.h"

#include "engine/scene/registry.h"
#include "framework/core/audio_config.h"
#include "framework/core/utils.h"

namespace Kestrune {

REGISTER_COMPONENT(AButton);

void AButton::AddClick() {
    // The listener is removed before it is added again, so replacing a callback leaves one
    // listener.
    ResetData();
    onClick.Add(this, &AButton::OnClickFunction);
}

void AButton::ResetData() {
    callback_ = nullptr;
    onClick.Remove(this, &AButton::OnClickFunction);
}

void AButton::OnPointerUp(const Engine::PointerEvent& event) {
    Button::OnPointerUp(event);
    if (Sound != ButtonSound::Empty) Utils::PlayAudio(AudioConfig::Click2);
}

void AButton::Load(Engine::Fields& fields) {
    Button::Load(fields);
    ReadButtonSound(fields, Sound);
}

}  // namespace Kestrune
