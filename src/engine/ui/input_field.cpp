/*
 * Gathers typed characters in `text_` while the field has the focus, and shows them in the label
 * with a bar at the end. A click sets the focus, and `Update` then feeds the frame's input to
 * `Apply`, whose edits go through `SetText` for the limit and the signal. `ShowValue` has to
 * follow a change of text or focus, since it depends on both.
 */
#include "engine/ui/input_field.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/utf8.h"

namespace Engine {

REGISTER_COMPONENT(InputField);

void InputField::SetText(std::string_view text) {
    std::string kept;
    for (int count = 0; const std::string& character : Utf8::Split(text)) {
        // Counts characters, not bytes, so the cut does not split one.
        if (characterLimit > 0 && count++ == characterLimit) break;
        kept += character;
    }
    // Typing at the limit gives the same text again, and so no signal.
    if (std::exchange(text_, kept) == kept) return;
    ShowValue();
    onValueChanged(kept);
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
    if (!IsInteractable()) return;
    focused_ = true;
    ShowValue();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    focused_ = false;
    ShowValue();
}

void InputField::Update() {
    if (!focused_ || !EventSystem::Current().IsEnabled()) return;
    for (const InputEvent& event : Runtime::Current().FrameInput()) {
        // Tested for each event, because an earlier one may have ended the edit.
        if (focused_) Apply(event);
    }
}

void InputField::Apply(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::Text) {
        SetText(text_ + event.text);
    } else if (event.kind == InputEvent::Kind::PointerDown) {
        if (PressTargets::At(event.position).press != &GetNode()) EndEdit();
    } else if (event.kind == InputEvent::Kind::KeyDown) {
        if (event.text == "Return" || event.text == "Escape") EndEdit();
        if (event.text == "Backspace" && !text_.empty()) {
            // Takes off all the bytes of the last character, such as two for an accented letter.
            SetText(text_.substr(0, text_.size() - Utf8::Split(text_).back().size()));
        }
    }
}

void InputField::EndEdit() {
    focused_ = false;
    ShowValue();
    // Listeners get a copy, which stays the same if one of them calls `SetText`.
    onEndEdit(std::string(text_));
}

void InputField::ShowValue() {
    if (placeholder) placeholder->SetActive(text_.empty() && !focused_);
    if (!label) return;
    label->richText = false;
    label->wrap = false;
    label->SetText(focused_ ? text_ + "|" : text_);
}

void InputField::Load(Fields& fields) {
    Selectable::Load(fields);
    fields.Read("text", text_);
    fields.Read("label", label);
    fields.Read("placeholder", placeholder);
    fields.Read("characterLimit", characterLimit);
}

}  // namespace Engine
