/*
 * Sizes and places nodes one axis at a time. A pass walks down from a node: its fitter sets its
 * size, its group divides that size among the children, and only then do the children get their
 * turn. Wishes travel the other way: PreferredSizeOf asks the components of a node, and a linear
 * group among them asks its members in turn. Widths are finished before heights begin, since a
 * preferred height is measured at the present width.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

namespace Engine {
namespace {

// GroupsOnly stops below a node that has no enabled group; controllers further down start passes
// of their own in LateUpdate.
enum class Reach { GroupsOnly, WholeTree };

template <class T>
T* EnabledOn(const Node& node) {
    T* found = node.Peek<T>();
    return found != nullptr && found->IsEnabled() ? found : nullptr;
}

/// The most that any component of the node would like; its own size if none has a wish.
float MeasuredSize(const Node& node, Axis axis) {
    // Stays empty until a component is asked, so that a wish of 0 is told apart from no wish at
    // all.
    std::optional<float> largest;
    for (const auto& component : node.Components()) {
        auto* measurable = As<Measurable>(component.get());
        if (measurable == nullptr || !component->IsEnabled()) continue;
        largest = std::max(largest.value_or(0), measurable->PreferredSize(axis));
    }
    return largest ? *largest : Along(node.Size(), axis);
}

// The stated size replaces the measured one, then maxWidth caps it, then minSize raises it, so the
// minimum wins: 300 stated with a maximum of 200 and a minimum of 250 gives 250.
float PreferredSizeOf(const Node& node, Axis axis) {
    const auto* element = EnabledOn<LayoutElement>(node);
    if (element == nullptr) return MeasuredSize(node, axis);
    const auto& stated = axis == Axis::Horizontal ? element->preferredWidth : element->preferredHeight;
    float size = stated ? *stated : MeasuredSize(node, axis);
    if (axis == Axis::Horizontal && element->maxWidth) size = std::min(size, *element->maxWidth);
    return std::max(size, Along(element->minSize, axis));
}

bool IsFitted(const Node& node, Axis axis) {
    const auto* fitter = node.Peek<ContentSizeFitter>();
    return fitter != nullptr && fitter->Fits(axis);
}

void ArrangeTree(const Node& node, Axis axis, Reach reach) {
    // The fitter goes first because the group shares out the size that it leaves.
    if (auto* fitter = EnabledOn<ContentSizeFitter>(node)) fitter->Arrange(axis);
    auto* group = EnabledOn<LayoutGroup>(node);
    if (group != nullptr) group->Arrange(axis);
    if (group == nullptr && reach == Reach::GroupsOnly) return;
    // Walks the active children, not Members: below a group, one with ignoreLayout is not placed,
    // yet its own LateUpdate leaves its fitter and group to this walk.
    for (const auto& child : node.OwnedChildren()) {
        if (child->IsActiveSelf()) ArrangeTree(*child, axis, reach);
    }
}

}  // namespace

REGISTER_COMPONENT(ContentSizeFitter);
REGISTER_COMPONENT(GridLayoutGroup);
REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(LayoutElement);
REGISTER_COMPONENT(VerticalLayoutGroup);

void RebuildLayout(Node& node) {
    for (const Axis axis : kAxes) ArrangeTree(node, axis, Reach::WholeTree);
}

void LayoutElement::Load(Fields& fields) {
    fields.Read("ignoreLayout", ignoreLayout);
    fields.Read("minSize", minSize);
    fields.Read("preferredWidth", preferredWidth);
    fields.Read("preferredHeight", preferredHeight);
    fields.Read("maxWidth", maxWidth);
}

void LayoutController::LateUpdate() {
    // The outermost group does the work of all that it holds, and of the fitter on its own node.
    const Node& node = GetNode();
    const LayoutGroup* ownGroup = EnabledOn<LayoutGroup>(node);
    if ((ownGroup != nullptr && ownGroup != this) || EnabledOn<LayoutGroup>(*node.Parent()) != nullptr)
        return;
    for (const Axis axis : kAxes) ArrangeTree(node, axis, Reach::GroupsOnly);
}

void ContentSizeFitter::Arrange(Axis axis) {
    if (!Fits(axis)) return;
    Node& node = GetNode();
    Vec2 size = node.Size();
    Along(size, axis) = PreferredSizeOf(node, axis);
    node.SetSize(size);
}

void ContentSizeFitter::Load(Fields& fields) {
    fields.Read("horizontal", horizontal);
    fields.Read("vertical", vertical);
}

std::vector<Node*> LayoutGroup::Members() const {
    std::vector<Node*> members;
    members.reserve(GetNode().OwnedChildren().size());
    for (const auto& child : GetNode().OwnedChildren()) {
        if (!child->IsActiveSelf()) continue;
        const auto* element = EnabledOn<LayoutElement>(*child);
        if (element == nullptr || !element->ignoreLayout) members.push_back(child.get());
    }
    return members;
}

float LayoutGroup::Padding(Axis axis) const {
    return axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::Room(Axis axis) const {
    return Along(GetNode().Size(), axis) - Padding(axis);
}

// With 200 of room, a size of 80 and a leading share of 0.5 the start is 60. A size larger than
// the room gives a start of 0 or less, so centred content sticks out equally at both ends.
float LayoutGroup::AlignedStart(Axis axis, float size) const {
    return (Room(axis) - size) * Along(LeadingShare(childAlignment), axis);
}

// Pins the child to the left or top edge on this axis, which makes sizeDelta its whole size. The
// position is that of the pivot, and y points up: top padding 10, start 0, size 40 and a pivot at
// 0.5 give -30.
void LayoutGroup::Place(Node& child, Axis axis, float start, float size) const {
    Along(child.sizeDelta, axis) = size;
    if (axis == Axis::Horizontal) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.anchoredPosition.x = padding.left + start + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1;
        child.anchoredPosition.y = -(padding.top + start + size * (1 - child.pivot.y));
    }
}

void LayoutGroup::Load(Fields& fields) {
    fields.Read("padding", padding);
    ReadAlign(fields, "childAlignment", childAlignment);
}

// The walk reaches a child's own fitter only after this group is done, so the present size of a
// fitted child may be out of date; its preferred size is what the fitter is about to set.
float LinearLayoutGroup::SizeOf(const Node& child, Axis axis) const {
    return Controls(axis) || IsFitted(child, axis) ? PreferredSizeOf(child, axis) : Along(child.Size(), axis);
}

float LinearLayoutGroup::PreferredSize(Axis axis) {
    const std::vector<Node*> members = Members();
    float total = 0;
    for (const Node* child : members) {
        const float size = SizeOf(*child, axis);
        // Sizes of 50 and 70 with spacing 10 want 130 along the line and 70 across it, before
        // padding.
        total = axis == direction_ ? total + size : std::max(total, size);
    }
    if (axis == direction_ && !members.empty()) total += spacing * static_cast<float>(members.size() - 1);
    return total + Padding(axis);
}

void LinearLayoutGroup::Arrange(Axis axis) {
    const std::vector<Node*> members = Members();
    // A fitted child is not stretched: its fitter would set it back to its preferred size
    // afterwards, and the place given here would no longer suit it.
    const auto stretches = [&](const Node& child) { return Controls(axis) && !IsFitted(child, axis); };
    if (axis != direction_) {
        for (Node* child : members) {
            const float size = stretches(*child) ? Room(axis) : SizeOf(*child, axis);
            Place(*child, axis, AlignedStart(axis, size), size);
        }
        return;
    }
    if (members.empty()) return;
    const float needed = PreferredSize(axis) - Padding(axis);
    const float spare = expand ? std::max(0.0F, Room(axis) - needed) : 0;
    const float share = spare / static_cast<float>(members.size());
    float start = AlignedStart(axis, needed + spare);
    for (Node* child : members) {
        // Room 300, children of 50 and 100 and spacing 10 leave 140 spare with `expand`, 70 each:
        // slots of 120 and 170, starting at 0 and 130. A child that does not stretch keeps its
        // size and is aligned inside its slot.
        const float slot = SizeOf(*child, axis) + share;
        const float size = stretches(*child) ? slot : slot - share;
        Place(*child, axis, start + (slot - size) * Along(LeadingShare(childAlignment), axis), size);
        start += slot + spacing;
    }
}

void LinearLayoutGroup::Load(Fields& fields) {
    LayoutGroup::Load(fields);
    fields.Read("spacing", spacing);
    fields.Read("controlWidth", controlWidth);
    fields.Read("controlHeight", controlHeight);
    fields.Read("expand", expand);
}

// A line of n cells has n - 1 gaps, so one spacing is added to the room: 320 with cells of 100 and
// spacing 10 gives 330 / 110 = 3. The slack keeps a float error just below 3 from being cut to 2.
int GridLayoutGroup::CellsPerLine() const {
    if (constraintCount > 0) return constraintCount;
    constexpr float kRoundingSlack = 0.01F;
    const float pitch = std::max(1.0F, Along(cellSize + spacing, startAxis));
    return std::max(1,
                    static_cast<int>((Room(startAxis) + Along(spacing, startAxis) + kRoundingSlack) / pitch));
}

// Seven members at three to a line take 3 cells along startAxis and 3 lines across it. With no
// members the subtracted spacing could leave a negative length, hence the floor of 0.
float GridLayoutGroup::Extent(Axis axis, int memberCount) const {
    const int perLine = CellsPerLine();
    const int cells =
        axis == startAxis ? std::min(memberCount, perLine) : (memberCount + perLine - 1) / perLine;
    return std::max(0.0F, static_cast<float>(cells) * Along(cellSize + spacing, axis) - Along(spacing, axis));
}

float GridLayoutGroup::PreferredSize(Axis axis) {
    return Extent(axis, static_cast<int>(Members().size())) + Padding(axis);
}

void GridLayoutGroup::Arrange(Axis axis) {
    const std::vector<Node*> members = Members();
    const int perLine = CellsPerLine();
    // One start serves all lines, so a short last line begins where the full ones do.
    const float start = AlignedStart(axis, Extent(axis, static_cast<int>(members.size())));
    for (int index = 0; Node * child : members) {
        const auto cell = static_cast<float>(axis == startAxis ? index % perLine : index / perLine);
        Place(*child, axis, start + cell * Along(cellSize + spacing, axis), Along(cellSize, axis));
        ++index;
    }
}

void GridLayoutGroup::Load(Fields& fields) {
    LayoutGroup::Load(fields);
    fields.Read("cellSize", cellSize);
    fields.Read("spacing", spacing);
    ReadAxis(fields, "startAxis", startAxis);
    fields.Read("constraintCount", constraintCount);
}

}  // namespace Engine
