// Pictures: a sprite that is stretched, nine-sliced or partly shown, and a bare texture.
#pragma once

#include "engine/scene/assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Engine {

/// Without a sprite it is a rectangle of flat colour.
class Image : public Graphic, public Measurable {
public:
    /// `Sliced` keeps the sprite's border at its own size; a sprite without one is simply stretched.
    enum class Type { Simple, Sliced, Filled };
    /// The edge that a filled image grows from; `Clockwise` sweeps round from the top.
    enum class FillFrom { Left, Right, Bottom, Top, Clockwise };

    Handle<Sprite> sprite;
    Type type = Type::Sliced;
    FillFrom fillFrom = FillFrom::Left;
    float fillAmount = 1;
    /// Fits the whole sprite inside the rectangle, centred.
    bool preserveAspect = false;

    /// Gives the node the size of the sprite, if there is one.
    void SetNativeSize();
    Tween TweenFillAmount(float end, Seconds length);

    float PreferredSize(Axis axis) override;
    void Draw(DrawList& out, const Rect& rect, float pixelsPerUnit) override;
    void AddPictures(std::vector<std::shared_ptr<const Texture>>& out) const override;
    void Load(Fields& fields) override;
};

/// Without a texture it is a rectangle of flat colour.
class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;
    /// The part that is shown; (0, 0) is the texture's top left corner.
    Rect uvRect{{0, 0}, {1, 1}};

    void Draw(DrawList& out, const Rect& rect, float pixelsPerUnit) override;
    void AddPictures(std::vector<std::shared_ptr<const Texture>>& out) const override;
    void Load(Fields& fields) override;
};

}  // namespace Engine
