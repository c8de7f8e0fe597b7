// The base of the controls. A control that is not interactable still takes its presses, and does nothing.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace Engine {

class Selectable : public Component, public PressHandler, public HoverHandler, public PresentationEffect {
public:
    bool interactable = true;
    // Feedback is applied while drawing, so a script's own scale and colours are never touched.
    Color pressedColor{0.78F, 0.78F, 0.78F, 1};
    Color disabledColor = kWhite;
    /// Not for a control more than half the screen wide, whose edges would show.
    float pressedScale = 0.96F;
    float hoverScale = 1;

    /// Its own switch and that of every `CanvasGroup` above it.
    bool IsInteractable() const;
    bool IsPressed() const { return held_ && hovered_; }

    // An override of any of these calls its base.
    void OnPointerDown(const PointerEvent& /*event*/) override { held_ = hovered_ = true; }
    void OnPointerUp(const PointerEvent& /*event*/) override { held_ = false; }
    void OnPointerEnter(const PointerEvent& /*event*/) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent& /*event*/) override { hovered_ = false; }

    void Affect(Presentation& presentation, const Rect& rect) const override;
    void Load(Fields& fields) override;

protected:
    void OnDisable() override { held_ = hovered_ = false; }

private:
    bool held_ = false;
    bool hovered_ = false;
};

}  // namespace Engine
