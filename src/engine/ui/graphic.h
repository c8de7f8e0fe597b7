// The base of everything that is drawn or can be hit. Disabled, it is neither.
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/draw.h"
#include "engine/scene/component.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color = kWhite;
    /// The hit flag. Hits go by rectangle, whatever the alpha.
    bool raycastTarget = true;
    /// The hit rectangle grows to at least this size, so that a small thing is still easy to tap.
    Vec2 minHitSize;
    /// `rect` is the node's.
    Rect HitRect(const Rect& rect) const { return rect.Union(Rect::Around(rect.Centre(), minHitSize)); }

    void SetAlpha(float alpha) { color.a = alpha; }
    // Tweens whose target is this graphic.
    Tween Fade(float alpha, Seconds length);
    Tween TweenColor(Color end, Seconds length);

    /// Appends its triangles in the node's own space, tinted by `color`. `rect` is the node's rectangle and
    /// `pixelsPerUnit` the scale at which it is shown. The base draws nothing.
    virtual void Draw(DrawList& /*out*/, const Rect& /*rect*/, float /*pixelsPerUnit*/) {}
    /// Adds the textures that it draws from, so that a display can make them ready before they are drawn.
    virtual void AddPictures(std::vector<std::shared_ptr<const Texture>>& /*out*/) const {}
    /// Whether its origin is drawn on a whole pixel, for triangles that are laid out on the pixel grid.
    virtual bool IsPixelAligned() const { return false; }

    void Load(Fields& fields) override;
};

}  // namespace Engine
