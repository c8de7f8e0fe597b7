// Recycling grids and lists with a selected item and a click callback. Each is named where its item lives:
//
//     class AGridView final : public AGridViewOf<std::shared_ptr<LevelData>> {};
//     class LevelItem final : public GridCell<std::shared_ptr<LevelData>> { ... };
#pragma once

#include "engine/ui/recycling_view.h"

namespace Kestrune {

/// Where in the viewport an item is brought.
enum class Alignment { Upper, Middle, Lower };

constexpr float GetAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Upper: return 0;
        case Alignment::Lower: return 1;
        default: return 0.5F;
    }
}

/// What a view shares with its cells.
struct GridContext {
    int SelectedIndex = -1;
    Engine::Callback<int> OnCellClicked;
};

template <class Item>
class GridCell : public Engine::Cell<Item, GridContext> {
public:
    bool IsSelected() const {
        return this->GetContext() && this->GetContext()->SelectedIndex == this->Index();
    }
    /// Tells the view's owner that this cell was tapped.
    void ReportClick() {
        if (const GridContext* context = this->GetContext()) context->OnCellClicked(this->Index());
    }
};

template <class Item>
class SelectionView : public Engine::GridView<Item, GridContext> {
public:
    /// The layout whose root carries the cell.
    void SetItem(Engine::Handle<Engine::Template> cell) { this->cellTemplate = std::move(cell); }

    float PaddingTop() const { return this->paddingHead; }
    void SetPaddingTop(float padding) { SetMeasure(this->paddingHead, padding); }
    float PaddingBottom() const { return this->paddingTail; }
    void SetPaddingBottom(float padding) { SetMeasure(this->paddingTail, padding); }

    /// `function` takes the index of the cell; it replaces any earlier one.
    template <class Owner, class Function>
    void OnCellClicked(const Owner& owner, Function function) {
        this->GetContext().OnCellClicked = {owner, std::move(function)};
    }

    void UpdateSelection(int index) {
        if (std::exchange(this->GetContext().SelectedIndex, index) != index) this->Refresh();
    }
    // These select the item as well; `ScrollToItem` and `JumpToItem` only move.
    void ScrollTo(int index, Engine::Seconds duration, Engine::Ease easing,
                  Alignment alignment = Alignment::Middle) {
        UpdateSelection(index);
        this->ScrollToItem(index, duration, easing, GetAlignment(alignment));
    }
    void JumpTo(int index, Alignment alignment = Alignment::Middle) {
        UpdateSelection(index);
        this->JumpToItem(index, GetAlignment(alignment));
    }

protected:
    void SetMeasure(float& measure, float value) {
        measure = value;
        this->Relayout();
    }
};

template <class Item>
class AGridViewOf : public SelectionView<Item> {
public:
    Engine::Ref<Engine::Node> CellContainer() const { return this->content; }
    float SpacingX() const { return this->columnSpacing; }
    void SetSpacingX(float gap) { this->SetMeasure(this->columnSpacing, gap); }
    float SpacingY() const { return this->spacing; }
    void SetSpacingY(float gap) { this->SetMeasure(this->spacing, gap); }
};

template <class Item>
class AScrollViewOf : public SelectionView<Item> {
public:
    void UpdateData(std::vector<Item> items) { this->UpdateContents(std::move(items)); }
    int DataCount() const { return this->ItemCount(); }
    /// Along the list.
    float CellSize() const { return Engine::Along(this->cellSize, this->direction); }
    Engine::Handle<Engine::Template> CellPrefab() const { return this->cellTemplate; }
    float Spacing() const { return this->spacing; }
    void SetSpacing(float gap) { this->SetMeasure(this->spacing, gap); }

protected:
    void OnEnable() override {
        SelectionView<Item>::OnEnable();
        this->Relayout();
    }
};

}  // namespace Kestrune
