/*
 * Times a press from pointer down and fires the long-press callback from Update once the hold
 * exceeds my_longPressTime. Release, exit or disabling clears the start time, which cancels a
 * press that has not fired yet.
 */
#include "framework/ui/long_press_button.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(LongPressButton);

void LongPressButton::ResetData() {
    plain_ = withData_ = nullptr;
}

void LongPressButton::OnClickFunction() {
    withData_ ? withData_() : plain_();
}

void LongPressButton::OnPointerDown(const PointerEvent& event) {
    Button::OnPointerDown(event);
    pressedAt_ = Runtime::Current().Time();
    hasFired_ = false;
    pressPosition_ = event.position;
}

void LongPressButton::Update() {
    // The limit itself is not enough: with 1 s, a press begun at 10 s fires in the first update
    // after 11 s.
    if (!pressedAt_ || Runtime::Current().Time() <= *pressedAt_ + my_longPressTime) return;
    // Cleared before the callback runs, so that one press fires once.
    pressedAt_.reset();
    hasFired_ = true;
    OnClickFunction();
}

void LongPressButton::OnPointerUp(const PointerEvent& event) {
    Button::OnPointerUp(event);
    pressedAt_.reset();
    // An exit does not clear hasFired_, so a release heard after it still counts.
    if (hasFired_) released_();
}

void LongPressButton::OnPointerExit(const PointerEvent& event) {
    Button::OnPointerExit(event);
    pressedAt_.reset();
}

void LongPressButton::OnDisable() {
    Button::OnDisable();
    // The release will not be heard, and the press must not fire when the button comes back.
    pressedAt_.reset();
}

void LongPressButton::Load(Fields& fields) {
    Button::Load(fields);
    fields.Read("my_longPressTime", my_longPressTime);
}

}  // namespace Kestrune
