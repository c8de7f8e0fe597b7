/*
 * Shows a long list with few cells by moving a content node that is as long as all its rows.
 * Relayout sizes that node, then UpdateCells turns the scroll offset into a window of item indices
 * and gives each index its slot. Show binds a cell only when its item changes or Binding::All asks
 * for it. Offsets grow forwards from the start of the content, and kForward converts between them
 * and positions, where y points up.
 */
#include "engine/ui/recycling_view.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace Engine {
namespace {

/// The way in which items follow each other: right, and down.
constexpr Vec2 kForward{1, -1};

/// The middle of the edge at which a list starts.
Vec2 StartAnchor(Axis direction) {
    return direction == Axis::Vertical ? Vec2{0.5, 1} : Vec2{0, 0.5};
}

}  // namespace

Ref<CellBase> RecyclingView::CellAt(int index) const {
    if (index < 0 || slots_.empty()) return nullptr;
    // Items a whole round of slots apart share a slot, as 2 and 8 do among six, so the cell's own
    // index decides.
    const Ref<CellBase>& cell = slots_[static_cast<std::size_t>(index) % slots_.size()];
    return cell && cell->index_ == index ? cell : nullptr;
}

float RecyclingView::RowStart(int index) const {
    const int row = index / columns;
    return paddingHead + static_cast<float>(row) * Pitch();
}

// In a vertical view scrolled down by 150 the content stands at y 150, which kForward and the
// minus turn into an offset of 150. The result is not clamped.
float RecyclingView::Offset() const {
    return -Along(content->anchoredPosition * kForward, direction);
}

Vec2 RecyclingView::ContentPosition(float offset) const {
    const float range = std::max(0.0F, Along(content->Size(), direction) - ViewLength());
    Vec2 position;
    Along(position, direction) = -std::clamp(offset, 0.0F, range) * Along(kForward, direction);
    return position;
}

float RecyclingView::OffsetFor(int index, float alignment) const {
    return RowStart(index) - (ViewLength() - Along(cellSize, direction)) * alignment;
}

void RecyclingView::Relayout() {
    // Both the column count and the pitch are divisors in the row arithmetic.
    if (columns < 1 || Pitch() < 1) throw Error("{} has no room for a cell", Describe());
    vertical = direction == Axis::Vertical;
    horizontal = !vertical;
    Node& holder = content;
    holder.pivot = holder.anchorMin = holder.anchorMax = StartAnchor(direction);
    Along(holder.anchorMin, Across(direction)) = 0;
    Along(holder.anchorMax, Across(direction)) = 1;
    const float rows = std::max(0.0F, static_cast<float>(RowCount()) * Pitch() - spacing);
    holder.sizeDelta = {};
    Along(holder.sizeDelta, direction) = paddingHead + rows + paddingTail;
    // Needs the new length set above, by which ContentPosition keeps the old offset within bounds.
    holder.anchoredPosition = ContentPosition(Offset());
    UpdateCells(Binding::All);
}

void RecyclingView::JumpToItem(int index, float alignment) {
    // A scroll still running would move the content away again.
    scroll_.Kill();
    StopMovement();
    content->anchoredPosition = ContentPosition(OffsetFor(index, alignment));
    UpdateCells(Binding::Changed);
}

void RecyclingView::ScrollToItem(int index, Seconds length, Ease ease, float alignment) {
    scroll_.Kill();
    StopMovement();
    scroll_ = content->TweenAnchored(ContentPosition(OffsetFor(index, alignment)), length).SetEase(ease);
}

void RecyclingView::OnBeginDrag(const PointerEvent& event) {
    scroll_.Kill();
    ScrollView::OnBeginDrag(event);
}

void RecyclingView::OnWheel(const PointerEvent& event) {
    scroll_.Kill();
    ScrollView::OnWheel(event);
}

void RecyclingView::UpdateCells(Binding binding) {
    if (!cellTemplate || (ItemCount() == 0 && slots_.empty())) return;
    // One row more than fits, for the rows that are cut off at both ends.
    const int windowRows = static_cast<int>(std::ceil(std::max(0.0F, ViewLength()) / Pitch())) + 1;
    // Never shrinks. When it grows, an index may fall on another slot, where Show notices the
    // different index and binds anew.
    slots_.resize(std::max(slots_.size(), static_cast<std::size_t>(windowRows * columns)));
    const int slotCount = static_cast<int>(slots_.size());
    const int firstInView = static_cast<int>(std::floor((Offset() - paddingHead) / Pitch()));
    const int first = std::max(0, std::min(firstInView, RowCount() - windowRows)) * columns;

    // As many successive indices as there are slots meet each slot exactly once, so a cell left
    // from an earlier window is either reused or hidden.
    for (int index = first; index < first + slotCount; ++index) {
        const auto slot = static_cast<std::size_t>(index % slotCount);
        if (index < ItemCount()) {
            if (!slots_[slot]) slots_[slot] = MakeCell();
            Show(slots_[slot], index, binding);
        } else if (const Ref<CellBase> spare = slots_[slot]) {
            // The cell must not keep its old index, or Show would skip binding it when that item
            // returns.
            spare->index_ = -1;
            spare->GetNode().Hide();
        }
    }
}

Ref<CellBase> RecyclingView::MakeCell() {
    const Ref<Node> instance = cellTemplate->Instantiate(content);
    // A template that states no size fills its parent, which here means the room of one cell.
    if (instance->anchorMin != instance->anchorMax) instance->sizeDelta = cellSize;
    // Comes before Initialize, so that a cell can use its context there.
    const Ref<CellBase> cell = Adopt(instance);
    RunGuarded(cell, [&] { cell->Initialize(); });
    return cell;
}

void RecyclingView::Place(Node& cell, int index) const {
    const Axis across = Across(direction);
    // Columns count from the middle: -1, 0, 1 for three and -0.5, 0.5 for two.
    const float column = static_cast<float>(index % columns) - static_cast<float>(columns - 1) / 2;
    Vec2 centre;
    Along(centre, direction) = RowStart(index) + Along(cellSize, direction) / 2;
    Along(centre, across) = column * (Along(cellSize, across) + columnSpacing);
    cell.anchorMin = cell.anchorMax = StartAnchor(direction);
    // A position is that of the pivot, so the pivot's distance from the cell's middle is added.
    cell.anchoredPosition = centre * kForward + (cell.pivot - Vec2{0.5, 0.5}) * cell.sizeDelta * cell.scale;
}

void RecyclingView::Show(CellBase& cell, int index, Binding binding) {
    RunGuarded(cell, [&] {
        // The exchange stands first so that the index is stored under Binding::All too, and is in
        // place when Bind runs.
        if (std::exchange(cell.index_, index) != index || binding == Binding::All) {
            Place(cell.GetNode(), index);
            cell.GetNode().Show();
            Bind(cell, index);
        }
        const float position = RowStart(index) + Along(cellSize, direction) / 2 - Offset();
        cell.UpdatePosition(position / std::max(1.0F, ViewLength()), position);
    });
}

void RecyclingView::Load(Fields& fields) {
    ScrollView::Load(fields);
    fields.Read("cellTemplate", cellTemplate);
    ReadAxis(fields, "direction", direction);
    fields.Read("columns", columns);
    fields.Read("cellSize", cellSize);
    fields.Read("spacing", spacing);
    fields.Read("columnSpacing", columnSpacing);
    fields.Read("paddingHead", paddingHead);
    fields.Read("paddingTail", paddingTail);
}

}  // namespace Engine
