// One line of typed text. A click gives it the keyboard; Return, Escape or a press elsewhere takes it away.
#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class InputField : public Selectable {
public:
    InputField() { pressedScale = 1; }

    /// Shows what was typed.
    Ref<Text> label;
    /// Shown while the field is empty and does not have the keyboard.
    Ref<Node> placeholder;
    /// In characters; 0 for none.
    int characterLimit = 0;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    bool IsFocused() const { return focused_; }

    void OnPointerClick(const PointerEvent& event) override;
    void Load(Fields& fields) override;

protected:
    void OnCreate() override { ShowValue(); }
    void OnDisable() override;

private:
    void Update() override;
    void Apply(const InputEvent& event);
    void EndEdit();
    void ShowValue();

    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
