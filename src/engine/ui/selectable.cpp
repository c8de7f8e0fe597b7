/*
 * Decides whether a control responds, and gives its press and hover feedback through the
 * presentation it is drawn with.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas_group.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
        const auto* group = node->Peek<CanvasGroup>();
        // One enabled group that is switched off is enough; disabled groups are passed over.
        if (group != nullptr && group->IsEnabled() && !group->interactable) return false;
    }
    return interactable;
}

void Selectable::Affect(Presentation& presentation, const Rect& rect) const {
    // Looks at the control's own switch alone, so a group above does not bring on this tint.
    if (!interactable) presentation.tint = presentation.tint * disabledColor;
    if (!hovered_ || !IsInteractable()) return;
    if (held_) presentation.tint = presentation.tint * pressedColor;

    const Rect bounds = presentation.toWorld.Bounds(rect);
    if (bounds.Size().x > kScreenSize.x / 2) return;
    const float scale = held_ ? pressedScale : hoverScale;
    // The offset keeps the centre in place: at 200 with a scale of 0.96 it is 8, and 200 * 0.96 +
    // 8 is 200 again.
    presentation.feedback =
        presentation.feedback * Affine::Of(bounds.Centre() * (1 - scale), 0, {scale, scale});
}

void Selectable::Load(Fields& fields) {
    fields.Read("interactable", interactable);
    fields.Read("pressedColor", pressedColor);
    fields.Read("disabledColor", disabledColor);
    fields.Read("pressedScale", pressedScale);
    fields.Read("hoverScale", hoverScale);
}

}  // namespace Engine
