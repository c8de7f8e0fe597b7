/*
 * Keeps a number in a range and shows it through the anchors of a handle and a fill. Pointer
 * events go through `Follow` to `SetValue`, which stores, shows and then announces the value.
 */
#include "engine/ui/slider.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"

namespace Engine {

REGISTER_COMPONENT(Slider);

void Slider::SetValue(float value) {
    value = std::max(minValue, std::min(wholeNumbers ? std::round(value) : value, maxValue));
    const bool changed = std::exchange(value_, value) != value;
    // Shown even when unchanged, and before the signal, so listeners find the slider up to date.
    ShowValue();
    if (changed) onValueChanged(value);
}

Tween Slider::TweenValue(float end, Seconds length) {
    return Tween::To(
        *this, [this] { return value_; }, [this](float value) { SetValue(value); }, end, length);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    Follow(event.position);
}

void Slider::Follow(Vec2 point) {
    if (!IsInteractable()) return;
    // The parent of the handle, or else of the fill, is the track, as their anchors are shares of
    // its width.
    const Ref<Node> track = handle ? handle->Parent() : fill ? fill->Parent() : Ref<Node>(GetNode());
    const Rect rect = track->LocalRect();
    const std::optional<Vec2> local = track->WorldToLocal(point);
    // On a track 200 wide with a range of 0 to 10, a point 50 from the left gives 2.5. Points past
    // the ends are clamped by `SetValue`.
    if (local && rect.Size().x > 0)
        SetValue(Lerp(minValue, maxValue, (local->x - rect.min.x) / rect.Size().x));
}

void Slider::ShowValue() {
    const float share = maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    if (handle) {
        handle->anchorMin.x = handle->anchorMax.x = share;
        handle->anchoredPosition.x = 0;
    }
    if (!fill) return;
    if (auto* image = fill->Peek<Image>(); image != nullptr && image->type == Image::Type::Filled) {
        image->fillAmount = share;
    } else {
        // With no offset or extra width, the anchors alone set the fill's extent.
        fill->anchorMin.x = fill->anchoredPosition.x = fill->sizeDelta.x = 0;
        fill->anchorMax.x = share;
    }
}

void Slider::Load(Fields& fields) {
    Selectable::Load(fields);
    fields.Read("minValue", minValue);
    fields.Read("maxValue", maxValue);
    fields.Read("wholeNumbers", wholeNumbers);
    value_ = minValue;
    fields.Read("value", value_);
    fields.Read("fill", fill);
    fields.Read("handle", handle);
}

}  // namespace Engine
