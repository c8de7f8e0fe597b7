// Layout groups, which place their children, and the fitter, which sizes a node to what it holds.
//
// They run late in every frame, all widths before all heights, so that wrapped text gets the height it needs.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/align.h"

namespace Engine {

/// A component that knows how much room it would like.
class Measurable {
public:
    /// A height is for the node's present width.
    virtual float PreferredSize(Axis axis) = 0;

protected:
    ~Measurable() = default;
};

/// Lays out `node` and everything active below it now, rather than at the end of the frame.
void RebuildLayout(Node& node);

/// Overrules what the other components of its node would like.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    Vec2 minSize;
    std::optional<float> preferredWidth;
    std::optional<float> preferredHeight;
    /// Wider text wraps.
    std::optional<float> maxWidth;

    void Load(Fields& fields) override;
};

class LayoutController : public Component {
public:
    virtual void Arrange(Axis axis) = 0;

private:
    void LateUpdate() override;
};

class ContentSizeFitter final : public LayoutController {
public:
    bool horizontal = false;
    bool vertical = false;

    bool Fits(Axis axis) const { return IsEnabled() && (axis == Axis::Horizontal ? horizontal : vertical); }
    void Arrange(Axis axis) override;
    void Load(Fields& fields) override;
};

class LayoutGroup : public LayoutController, public Measurable {
public:
    Insets padding;
    Align childAlignment = Align::TopLeft;

    void Load(Fields& fields) override;

protected:
    /// The active children that do not opt out.
    std::vector<Node*> Members() const;
    /// Both sides together.
    float Padding(Axis axis) const;
    /// The room inside the padding.
    float Room(Axis axis) const;
    /// Where something of `size` starts in that room, by `childAlignment`.
    float AlignedStart(Axis axis, float size) const;
    /// `start` is from the left or top of that room.
    void Place(Node& child, Axis axis, float start, float size) const;
};

/// A row or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Children get their preferred size along the line, and the whole room across it. Off, they keep their
    /// own.
    bool controlWidth = false;
    bool controlHeight = false;
    /// Spare room along the line is shared out between the children.
    bool expand = false;

    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;
    void Load(Fields& fields) override;

protected:
    explicit LinearLayoutGroup(Axis direction) : direction_(direction) {}

private:
    bool Controls(Axis axis) const { return axis == Axis::Horizontal ? controlWidth : controlHeight; }
    float SizeOf(const Node& child, Axis axis) const;

    Axis direction_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    /// `Horizontal` fills row by row.
    Axis startAxis = Axis::Horizontal;
    /// Cells to a row (or column); 0 for as many as fit.
    int constraintCount = 0;

    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;
    void Load(Fields& fields) override;

private:
    int CellsPerLine() const;
    float Extent(Axis axis, int memberCount) const;
};

}  // namespace Engine
