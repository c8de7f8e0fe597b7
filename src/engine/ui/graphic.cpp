/*
 * Loads the fields that drawn components share, and animates the colour through tweens that read
 * and write `color` in place.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

namespace Engine {

REGISTER_COMPONENT(Graphic);

Tween Graphic::Fade(float alpha, Seconds length) {
    return Tween::To(
        *this, [this] { return color.a; }, [this](float value) { color.a = value; }, alpha, length);
}

Tween Graphic::TweenColor(Color end, Seconds length) {
    return Tween::To(
        *this, [this] { return color; }, [this](Color value) { color = value; }, end, length);
}

void Graphic::Load(Fields& fields) {
    fields.Read("color", color);
    // Read after `color`, so that a separate alpha wins over the one in the colour.
    fields.Read("alpha", color.a);
    fields.Read("raycastTarget", raycastTarget);
    fields.Read("minHitSize", minHitSize);
}

}  // namespace Engine
