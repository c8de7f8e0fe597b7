#include "framework/ui/drag_move_scroll_view.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/event_system.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(DragMoveScrollView);

namespace {

/// Spreading the fingers by this many pixels adds 1 to the scale.
constexpr float kPixelsPerScale = 100;
constexpr float kScalePerNotch = 0.125F;

const std::vector<Touch>& Touches() {
    return EventSystem::Current().Touches();
}

bool IsPinching() {
    return Touches().size() >= 2;
}

}  // namespace

void DragMoveScrollView::OnBeginDrag(const PointerEvent& event) {
    wasPinching_ = IsPinching();
    if (!wasPinching_) ScrollView::OnBeginDrag(event);
}

void DragMoveScrollView::OnDrag(const PointerEvent& event) {
    const bool wasPinching = std::exchange(wasPinching_, IsPinching());
    if (IsPinching()) return;
    // The finger that stays after a pinch takes hold anew, or the content would jump to it.
    wasPinching ? ScrollView::OnBeginDrag(event) : ScrollView::OnDrag(event);
}

void DragMoveScrollView::Update() {
    if (!CanZoom() || !IsPinching()) return pinchDistance_.reset();
    const float distance = (Touches()[0].position - Touches()[1].position).Length();
    const std::optional<float> before = std::exchange(pinchDistance_, distance);
    if (!before || Touches()[1].began) return;

    const float step = (distance - *before) / kPixelsPerScale;
    const Vec2 scale = content->scale + Vec2{step, step};
    if (std::min(scale.x, scale.y) >= minScale && std::max(scale.x, scale.y) <= m_maxScale)
        content->scale = scale;
}

void DragMoveScrollView::OnWheel(const PointerEvent& event) {
    // A script's own zoom is left alone, while it runs and where it went beyond the player's range.
    if (!CanZoom() || content->IsTweening() || content->scale.x < minScale || content->scale.x > m_maxScale)
        return;
    const std::optional<Vec2> spot = content->WorldToLocal(event.position);
    if (!spot) return;

    content->SetScale(std::clamp(content->scale.x + event.wheel * kScalePerNotch, minScale, m_maxScale));
    // What was under the pointer stays there.
    content->SetWorldPosition(content->WorldPosition() + event.position - content->LocalToWorld() * *spot);
    StopMovement();
    ClampToBounds();
}

void DragMoveScrollView::Load(Fields& fields) {
    ScrollView::Load(fields);
    fields.Read("minScale", minScale);
    fields.Read("m_maxScale", m_maxScale);
    fields.Read("isScenePrefabControl", isScenePrefabControl);
    fields.Read("CanMoveScrollView", CanMoveScrollView);
}

}  // namespace Kestrune
