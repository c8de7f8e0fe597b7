// A scrolling row, column or grid that keeps only the cells in view and one line more, and moves them from
// item to item. A cell keeps its item for as long as that stays in the window.
//
// The content's layout group gives the shape, spacing and padding, and is switched off. The content's pivot
// belongs in the middle of its leading edge: [0.5, 1] to scroll vertically, [0, 0.5] horizontally.
#pragma once

#include "engine/ui/scroll_view.h"
#include "framework/ui/item_renderer.h"

namespace Engine {
class LayoutGroup;
}

namespace Kestrune {

class AVirtualScrollView : public Engine::ScrollView, public IAList {
public:
    /// The node that cells are copies of.
    Engine::Ref<Engine::Node> ItemRenderer;

    using IAList::RefreshData;
    /// Every cell gets its item anew, whether or not it moves.
    void RefreshData(std::optional<Items> ds) override;
    /// Does nothing unless the view has moved since the last time.
    void RefreshView() override;
    void ScrollMove() { hasMoved_ = true; }

    void Load(Engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnDestroy() override { cells_.DestroyAll(); }

private:
    void InitData();
    void RefreshContentSize();
    void AddItem();
    int FirstItemInWindow() const;
    Engine::Vec2 PositionOf(int item) const;
    int ItemCount() const { return static_cast<int>(datas.size()); }

    Engine::Ref<Engine::LayoutGroup> contentLayout;
    /// The way it scrolls. A line runs across that, and in a row or a column it holds one cell.
    Engine::Axis direction_ = Engine::Axis::Vertical;
    int cellsPerLine_ = 1;
    int linesKept_ = 1;
    /// A cell's size and the spacing.
    Engine::Vec2 pitch_;
    /// Of the first cell, in the content's space.
    Engine::Vec2 startPos;
    /// Where the content is when the first item is at the start of the view.
    Engine::Vec2 offsetContentPos;
    bool hasMoved_ = false;

    Items datas;
    CellPool cells_;
    /// For each cell in use; nothing until it is given one.
    std::vector<std::optional<int>> itemOfCell_;
};

}  // namespace Kestrune
