// A value in a range, shown and set from left to right. Not interactable, it is a progress bar.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Slider : public Selectable, public DragHandler {
public:
    Slider() { pressedScale = 1, pressedColor = kWhite; }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Stretched over that share of its parent's width; a filled `Image` gets its amount set instead.
    Ref<Node> fill;
    /// Anchored at that share of its parent's width.
    Ref<Node> handle;
    Signal<float> onValueChanged;

    float Value() const { return value_; }
    /// Clamps to the range.
    void SetValue(float value);
    Tween TweenValue(float end, Seconds length);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { Follow(event.position); }
    void Load(Fields& fields) override;

protected:
    void OnCreate() override { ShowValue(); }

private:
    void Follow(Vec2 point);
    void ShowValue();

    float value_ = 0;
};

}  // namespace Engine
