/*
 * Multiplies the group's clamped `alpha` into a presentation's tint and can turn its hits off,
 * while `Fade` animates that same `alpha`.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

namespace Engine {

REGISTER_COMPONENT(CanvasGroup);

Tween CanvasGroup::Fade(float end, Seconds length) {
    return Tween::To(
        *this, [this] { return alpha; }, [this](float value) { alpha = value; }, end, length);
}

void CanvasGroup::Affect(Presentation& presentation, const Rect& /*rect*/) const {
    presentation.tint.a *= std::clamp(alpha, 0.0F, 1.0F);
    // The flag is only cleared here, so a group that allows hits does not undo a block set
    // earlier.
    if (!blocksRaycasts) presentation.takesHits = false;
}

void CanvasGroup::Load(Fields& fields) {
    fields.Read("alpha", alpha);
    fields.Read("interactable", interactable);
    fields.Read("blocksRaycasts", blocksRaycasts);
}

}  // namespace Engine
