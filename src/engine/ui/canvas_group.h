// Fades, locks or opens up to presses everything at and below its node.
#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/canvas.h"

namespace Engine {

class CanvasGroup final : public Component, public PresentationEffect {
public:
    float alpha = 1;
    /// Off, the controls below still take presses but do nothing.
    bool interactable = true;
    /// Off, presses go through everything below.
    bool blocksRaycasts = true;

    Tween Fade(float end, Seconds length);

    void Affect(Presentation& presentation, const Rect& rect) const override;
    void Load(Fields& fields) override;
};

}  // namespace Engine
