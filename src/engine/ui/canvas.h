// Components that change how their node and everything below it is drawn and hit.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// What a node inherits from those above it.
struct Presentation {
    Affine toWorld;
    /// Applied after `toWorld` when drawing, but not to hits: a pressed button keeps its rectangle.
    Affine feedback;
    Color tint = kWhite;
    /// In world units.
    Rect clip = kScreenRect;
    int sortingOrder = 0;
    bool onCanvas = false;
    bool takesHits = true;
};

class PresentationEffect {
public:
    /// Called while the component is enabled. `rect` is its node's, in the node's own space.
    virtual void Affect(Presentation& presentation, const Rect& rect) const = 0;

protected:
    ~PresentationEffect() = default;
};

/// Higher orders are drawn over lower ones; within one order the tree decides.
class Canvas final : public Component, public PresentationEffect {
public:
    int sortingOrder = 0;
    /// A canvas inside another needs this for its order to count. It then also escapes any clipping.
    bool overrideSorting = false;

    void Affect(Presentation& presentation, const Rect& rect) const override;
    void Load(Fields& fields) override;
};

/// The hit switch of a canvas: while it is disabled, nothing at or below its node can be hit.
class GraphicRaycaster final : public Component {};

/// Scales and sizes its node so that a layout made for `referenceResolution` covers the screen.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution = kScreenSize;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;

    void Load(Fields& fields) override;

protected:
    void OnEnable() override { HandleScaleWithScreenSize(); }
    virtual void HandleScaleWithScreenSize();
};

/// Nothing at or below its node is drawn or hit outside the node's rectangle.
class RectMask final : public Component, public PresentationEffect {
public:
    void Affect(Presentation& presentation, const Rect& rect) const override;
};

}  // namespace Engine
