/*
 * Scrolls a long list with a small set of cells that are reused by slot. `InitData` turns the
 * layout group into a direction, a pitch and line counts, and has to run first, since sizes and
 * positions rest on them. `RefreshData` then sizes the content and the pool and redraws. Scrolling
 * only sets a flag; a repeating timer calls `RefreshView`, which finds the first item in the
 * window and refills the slots whose item has changed.
 */
#include "framework/ui/avirtual_scroll_view.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/layout.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr Seconds kRefreshPeriod = 0.05s;
/// Items run to the right and downwards.
constexpr Vec2 kReadingOrder{1, -1};

/// Cells without a size measure nothing.
float InCells(float length, float pitch) {
    return pitch > 0 ? length / pitch : 0;
}

}  // namespace

REGISTER_COMPONENT(AVirtualScrollView);

void AVirtualScrollView::Load(Fields& fields) {
    ScrollView::Load(fields);
    fields.Read("ItemRenderer", ItemRenderer);
}

void AVirtualScrollView::OnCreate() {
    onValueChanged.Add(this, &AVirtualScrollView::ScrollMove);
    InitData();
}

void AVirtualScrollView::InitData() {
    contentLayout = content->Get<LayoutGroup>();
    // Left on, the group would place the cells itself, against `PositionOf`.
    contentLayout->Disable();
    offsetContentPos = Viewport()->Size() * kReadingOrder * -0.5F;
    pitch_ = ItemRenderer->Size();

    const Vec2 view = GetNode().Size();
    const auto cellsInView = [&](Axis axis) { return InCells(Along(view, axis), Along(pitch_, axis)); };
    if (const auto grid = contentLayout.As<GridLayoutGroup>()) {
        direction_ = Across(grid->startAxis);
        pitch_ += grid->spacing;
        cellsPerLine_ = std::max(static_cast<int>(cellsInView(grid->startAxis)), 1);
    } else {
        direction_ = horizontal ? Axis::Horizontal : Axis::Vertical;
        Along(pitch_, direction_) += contentLayout.As<LinearLayoutGroup>()->spacing;
    }
    // A view 500 long with a pitch of 120 holds 4.17 lines, so 5 + 1 = 6 are kept: part-way
    // through a scroll, a line can be cut at both ends.
    linesKept_ = std::max(static_cast<int>(std::ceil(cellsInView(direction_))), 0) + 1;
}

void AVirtualScrollView::RefreshData(std::optional<Items> ds) {
    if (!ds) return;
    // A view that has never been active can be filled too.
    if (!contentLayout) InitData();
    datas = std::move(*ds);
    RefreshContentSize();
    AddItem();
    ScrollMove();
    RefreshView();
    TimerManager::instance().Register(kRefreshPeriod, this, &AVirtualScrollView::RefreshView,
                                      TimerLoop::Repeat);
}

void AVirtualScrollView::RefreshContentSize() {
    const Insets& padding = contentLayout->padding;
    const Vec2 margins{padding.left + padding.right, padding.top + padding.bottom};
    // Rounds up: 10 items at 3 to a line take 4 lines.
    const int lines = (ItemCount() + cellsPerLine_ - 1) / cellsPerLine_;
    Vec2 size = content->Size();
    Along(size, direction_) = Along(pitch_ * static_cast<float>(lines) + margins, direction_);
    content->SetSize(size);

    Vec2 fromPivot = ItemRenderer->Size() * ItemRenderer->pivot + Vec2{padding.left, padding.top};
    // Across the scroll direction the content's pivot is in the middle, so the first cell starts
    // half the content's size back from it.
    Along(fromPivot, Across(direction_)) -= Along(size, Across(direction_)) / 2;
    startPos = fromPivot * kReadingOrder;
}

void AVirtualScrollView::AddItem() {
    const auto wanted = static_cast<std::size_t>(std::min(cellsPerLine_ * linesKept_, ItemCount()));
    cells_.Resize(wanted, ItemRenderer, content);
    // Forgetting the old indices makes the next refresh fill every slot, even where the index
    // stays the same but the data is new.
    itemOfCell_.assign(wanted, std::nullopt);
}

void AVirtualScrollView::RefreshView() {
    if (!std::exchange(hasMoved_, false)) return;
    const int first = FirstItemInWindow();
    for (int item = first; item < first + std::ssize(itemOfCell_); ++item) {
        // With 6 slots, items 8 to 13 use slots 2, 3, 4, 5, 0, 1. When the window moves on to item
        // 9, only slot 2 changes, from item 8 to 14. Without slots the loop does not run, so there
        // is no division by zero.
        const std::size_t slot = static_cast<std::size_t>(item) % itemOfCell_.size();
        if (std::exchange(itemOfCell_[slot], item) == item) continue;
        IAItemRenderer& cell = cells_.InUse()[slot];
        cell.GetNode().SetLocalPosition(PositionOf(item));
        cell.SetSubData(datas[static_cast<std::size_t>(item)]);
    }
}

int AVirtualScrollView::FirstItemInWindow() const {
    const float scrolled = Along((offsetContentPos - content->LocalPosition()) * kReadingOrder, direction_);
    const float linesPassed =
        std::clamp(InCells(scrolled, Along(pitch_, direction_)), 0.0F, static_cast<float>(ItemCount()));
    // Holds the window back at the end of the list: 20 items in 6 cells start at item 14 at the
    // latest, so `datas` is not read past its end.
    return std::min(cellsPerLine_ * static_cast<int>(linesPassed),
                    ItemCount() - static_cast<int>(itemOfCell_.size()));
}

Vec2 AVirtualScrollView::PositionOf(int item) const {
    const int line = item / cellsPerLine_;
    const int place = item % cellsPerLine_;
    const Vec2 steps = direction_ == Axis::Horizontal ? Vec2{line, place} : Vec2{place, line};
    return startPos + pitch_ * steps * kReadingOrder;
}

}  // namespace Kestrune
