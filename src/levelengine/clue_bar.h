// The clue bar: a grid with one slot for each clue of the current scene, filled in the order of collection.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/grid_views.h"

namespace Kestrune {

class clueItem;

/// One slot.
struct TargetData {
    int index = 0;
    /// The cell that shows the slot; the cell writes it.
    Engine::Ref<Engine::Node> target;
    bool isShow = false;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> des;
    Engine::Ref<Kestrune::clueItem> clueItem;
};
using TargetSlots = std::vector<std::shared_ptr<TargetData>>;

/// Appends empty slots until there are `count`.
void GrowSlots(TargetSlots& slots, int count);

/// One cell. A tap on a filled one replays its clue's lines.
class GridItem final : public GridCell<std::shared_ptr<TargetData>> {
public:
    void Initialize() override;
    void UpdateContent(const std::shared_ptr<TargetData>& data) override;

private:
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> label_;
    Engine::Ref<clueItem> clueData_;
};

class AGridViewTwo final : public AGridViewOf<std::shared_ptr<TargetData>> {};

/// The parts of a cell that shows how many of a thing there are.
class MatchItem final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Txt_name;
    Engine::Ref<Engine::Image> Img_icon;
    Engine::Ref<Engine::Text> Txt_count;

    void Load(Engine::Fields& fields) override;
};

/// A host's side of the bar: the slots, and the grid once its cell template has arrived.
class ClueBar final : public Engine::Object {
public:
    /// `grid` carries the `AGridViewTwo`.
    explicit ClueBar(Engine::Node& grid) : grid_(grid) {}

    /// Starts afresh, showing the first `shown` slots.
    void Reset(TargetSlots slots, int shown);
    /// Scrolls to a slot, adding it if the scene collects more than it announced.
    void Reserve(int index);
    void Fill(int index, Engine::Ref<Engine::Image> icon, Engine::Ref<Engine::Text> label,
              Engine::Ref<clueItem> clue);
    /// Empty while no cell shows the slot.
    Engine::Ref<Engine::Node> CellOf(int index) const;

private:
    void OnCellTemplate(Engine::Handle<Engine::Template> cell);
    void ShowSlots(int count);
    void ScrollTo(int index) const;

    Engine::Ref<Engine::Node> grid_;
    Engine::Ref<AGridViewTwo> gridView_;
    TargetSlots slots_;
    int shown_ = 0;
};

}  // namespace Kestrune
