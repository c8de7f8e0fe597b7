// Scrolling grids and lists that keep only the cells in view, and hand them the items they show.
//
// Invariant: a content update makes, places and binds its cells before it returns, on an inactive view too.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/ui/scroll_view.h"

namespace Engine {

/// What all cells share. Derive from `Cell`.
class CellBase : public Component {
public:
    /// Of the item shown; -1 while it has none.
    int Index() const { return index_; }

    /// Once, when the view has made the cell.
    virtual void Initialize() {}
    /// Whenever the view scrolls: the cell's centre from the start of the viewport, as a share and in units.
    virtual void UpdatePosition(float /*normalizedPosition*/, float /*localPosition*/) {}

private:
    friend class RecyclingView;
    int index_ = -1;
};

/// The part of a grid or list that does not depend on its items. It owns the size and place of `content`.
class RecyclingView : public ScrollView {
public:
    /// Its root carries the cell component. A change counts for cells made after it.
    Handle<Template> cellTemplate;
    // Call `Relayout` after changing any of these.
    Axis direction = Axis::Vertical;
    /// Cells side by side, centred across the viewport; 1 makes a list.
    int columns = 1;
    /// The room that a cell gets; the cell itself keeps the size its template gives it.
    Vec2 cellSize{100, 100};
    /// Between rows, and between the cells of a row.
    float spacing = 0;
    float columnSpacing = 0;
    float paddingHead = 0;
    float paddingTail = 0;

    virtual int ItemCount() const = 0;
    /// Empty while the item is out of view.
    Ref<CellBase> CellAt(int index) const;
    /// Sizes the content, keeps it within bounds, and places and binds the cells.
    void Relayout();
    /// Binds the visible cells again.
    void Refresh() { UpdateCells(Binding::All); }
    /// `alignment` 0 puts the item at the start of the viewport and 1 at its end, as far as the content
    /// allows.
    void JumpToItem(int index, float alignment = 0.5F);
    void ScrollToItem(int index, Seconds length, Ease ease = Ease::Linear, float alignment = 0.5F);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
    void Load(Fields& fields) override;

protected:
    void OnScrolled() override { UpdateCells(Binding::Changed); }

private:
    enum class Binding { Changed, All };

    /// Finds the cell component of a new instance and gives it the context.
    virtual Ref<CellBase> Adopt(Node& instance) = 0;
    virtual void Bind(CellBase& cell, int index) = 0;

    float Pitch() const { return Along(cellSize, direction) + spacing; }
    float ViewLength() const { return Along(Viewport()->Size(), direction); }
    int RowCount() const { return (ItemCount() + columns - 1) / columns; }
    float RowStart(int index) const;
    float Offset() const;
    /// Where the content stands at `offset`, or as near to it as its length allows.
    Vec2 ContentPosition(float offset) const;
    float OffsetFor(int index, float alignment) const;
    void UpdateCells(Binding binding);
    Ref<CellBase> MakeCell();
    void Place(Node& cell, int index) const;
    void Show(CellBase& cell, int index, Binding binding);

    /// Item `i` uses slot `i % size`, so that it keeps its cell for as long as it is in view.
    std::vector<Ref<CellBase>> slots_;
    Tween scroll_;
};

template <class Item, class Context>
class Cell : public CellBase {
public:
    virtual void UpdateContent(const Item& item) = 0;
    /// Null in a cell that no view made.
    Context* GetContext() const { return context_.get(); }

private:
    template <class, class>
    friend class GridView;
    std::shared_ptr<Context> context_;
};

/// `Item` is copied, so it is usually a handle. The one `Context` is shared by the view and its cells.
template <class Item, class Context>
class GridView : public RecyclingView {
public:
    using CellType = Cell<Item, Context>;

    Context& GetContext() const { return *context_; }
    const std::vector<Item>& Items() const { return items_; }
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    void UpdateContents(std::vector<Item> items) {
        items_ = std::move(items);
        Relayout();
    }

private:
    Ref<CellBase> Adopt(Node& instance) override {
        const Ref<CellType> cell = instance.Get<CellType>();
        cell->context_ = context_;
        return cell;
    }
    void Bind(CellBase& cell, int index) override {
        const Item item = items_.at(static_cast<std::size_t>(index));
        static_cast<CellType&>(cell).UpdateContent(item);
    }

    std::vector<Item> items_;
    std::shared_ptr<Context> context_ = std::make_shared<Context>();
};

/// A list is a grid of one column.
template <class Item, class Context>
using ListView = GridView<Item, Context>;

}  // namespace Engine
