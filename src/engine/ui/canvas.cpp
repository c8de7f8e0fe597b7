/*
 * Changes the presentation that a node hands down: a canvas sets order and clip, a mask narrows
 * the clip. The scaler instead resizes its own node.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

namespace Engine {

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(GraphicRaycaster);
REGISTER_COMPONENT(RectMask);

void Canvas::Affect(Presentation& presentation, const Rect& /*rect*/) const {
    // A nested canvas without `overrideSorting` leaves everything as inherited.
    if (presentation.onCanvas && !overrideSorting) return;
    presentation.onCanvas = true;
    presentation.sortingOrder = sortingOrder;
    presentation.clip = kScreenRect;
}

void Canvas::Load(Fields& fields) {
    fields.Read("sortingOrder", sortingOrder);
    fields.Read("overrideSorting", overrideSorting);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    // Blended as logarithms, so that twice as wide and half as high comes out as 1.
    const float scale = std::exp2(Lerp(std::log2(kScreenSize.x / referenceResolution.x),
                                       std::log2(kScreenSize.y / referenceResolution.y), matchWidthOrHeight));
    Node& node = GetNode();
    node.anchorMin = node.anchorMax = node.pivot = {0.5, 0.5};
    node.anchoredPosition = {};
    // Divided by the scale that is applied next, so the product is the screen again: at scale 2
    // the node is half the screen in its own units.
    node.sizeDelta = kScreenSize / scale;
    node.SetScale(scale);
}

void CanvasScaler::Load(Fields& fields) {
    fields.Read("referenceResolution", referenceResolution);
    fields.Read("matchWidthOrHeight", matchWidthOrHeight);
}

void RectMask::Affect(Presentation& presentation, const Rect& rect) const {
    // Intersecting means that a nested mask can only narrow the clip. A rotated mask clips to its
    // bounding box.
    presentation.clip = presentation.clip.Intersection(presentation.toWorld.Bounds(rect));
}

}  // namespace Engine
