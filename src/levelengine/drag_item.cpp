/*
 * Moves props with the pointer, or sums its motion into a swipe. A press notes the resting place
 * and halts any wandering, a drag event runs the overridable `Step` before the listeners, and a
 * release tells the listeners before the prop slides back. The swipe variants leave their node in
 * place and only update `dataValue`, for a listener to read at the end.
 */
#include "levelengine/drag_item.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/ui/ui_random_movement.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(DragItem);
REGISTER_COMPONENT(DragItemPosX);
REGISTER_COMPONENT(DragItemPosX1);
REGISTER_COMPONENT(DragItemToPosition);
REGISTER_COMPONENT(DragItemY);
REGISTER_COMPONENT(DragItemX);
REGISTER_COMPONENT(DragItemY1);
REGISTER_COMPONENT(DragItemLeftRight);
REGISTER_COMPONENT(DragItemLeftRight1);

bool DragItem::IsInArea(const Node& rect, const DropBox& box) {
    // Only the anchored point counts, not the prop's size: with x from -280 to -180 and y from
    // -240 to -180, a prop at (-200, -200) is inside.
    return Rect{{box.x.min, box.y.min}, {box.x.max, box.y.max}}.Contains(rect.anchoredPosition);
}

void DragItem::Load(Fields& fields) {
    fields.Read("returnBackAuto", returnBackAuto);
}

void DragItem::Replace(PointerSignal& signal, Listener listener) {
    signal.Clear();
    signal.Add(std::move(listener));
}

void DragItem::SetOrgPos(Vec2 pos, bool isReturnBackAuto) {
    orgPos = pos;
    returnBackAuto = isReturnBackAuto;
}

void DragItem::ResetPosition() const {
    GetNode().TweenAnchored(orgPos, 0.2s).SetEase(Ease::Linear);
}

void DragItem::PlayAnimation() const {
    if (const auto wandering = GetNode().TryGet<UIRandomMovement>()) wandering->StartMove();
}

void DragItem::OnPointerDown(const PointerEvent& event) {
    // Taken before the listeners run, so one of them may still set another place through
    // `SetOrgPos`.
    orgPos = GetNode().anchoredPosition;
    if (const auto wandering = GetNode().TryGet<UIRandomMovement>()) wandering->StopMove();
    pointerDownCB(event);
}

void DragItem::OnDrag(const PointerEvent& event) {
    Step(event);
    onDragCB(event);
}

void DragItem::OnEndDrag(const PointerEvent& event) {
    onEndDragCB(event);
    if (returnBackAuto) ResetPosition();
}

void DragItem::Step(const PointerEvent& event) {
    GetNode().SetWorldPosition(event.position);
}

void DragItemPosX::Step(const PointerEvent& event) {
    GetNode().SetWorldPosition({event.position.x, GetNode().WorldPosition().y});
}

void DragItemY::Step(const PointerEvent& event) {
    GetNode().SetWorldPosition({GetNode().WorldPosition().x, event.position.y});
}

void SwipeMeasure::AddSideways(Vec2 delta) {
    dataValue += delta;
    // With `distance` 50, a first step of 30 falls back to 0, so two steps of 30 never add up. A
    // step of -60 leaves 50, as the side is not kept.
    dataValue.x = std::abs(dataValue.x) >= distance ? distance : 0;
}

void SwipeMeasure::LoadMeasure(Fields& fields) {
    fields.Read("distance", distance);
    fields.Read("isRevers", isRevers);
}

void SwipeItem::Load(Fields& fields) {
    DragItem::Load(fields);
    LoadMeasure(fields);
}

void DragItemX::Step(const PointerEvent& event) {
    dataValue += event.delta;
    // Reaching `distance` exactly does not count. With `isRevers` and -50, a step of -60 is kept
    // and one of -40 is zeroed.
    if (isRevers ? dataValue.x >= distance : dataValue.x <= distance) dataValue.x = 0;
}

void DragItemY1::Step(const PointerEvent& event) {
    dataValue += event.delta;
    // With -40, a step of -50 is kept and one of -30 is zeroed. A distance of 0 takes the second
    // branch and keeps upward sums above 0.
    if (distance < 0 ? dataValue.y >= distance : dataValue.y <= distance) dataValue.y = 0;
}

void DragItemLeftRight1::SetOnEndDragListener(DragItem::Listener ac) {
    onEndDragCB.Clear();
    onEndDragCB.Add(std::move(ac));
}

}  // namespace Kestrune
