/*
 * Gets from the home page to a level's cell one move at a time. While the cell is out of reach,
 * `ApproachLevel` makes at most one move and returns an `Aim` without a node, so it has to be
 * called again until a node comes back. No state is kept between calls: each looks at the scene
 * afresh.
 */
#include "drive/level_list.h"

#include <fmt/format.h>

#include "drive/inspect.h"
#include "drive/script.h"
#include "engine/ui/recycling_view.h"
#include "game/game_manager.h"

namespace Kestrune::Drive {

using namespace Engine;

namespace {

int NumberOf(const LevelData& level) {
    // `stoi` reads the digits at the front of the path, and throws if there are none.
    return std::stoi(level.Cfg().prefabPath);
}

// The place in `ListedLevels` serves as the cell's index in the view, so the two must keep the
// same order.
int IndexOf(int number) {
    const std::vector<int> listed = ListedLevels();
    const auto found = std::ranges::find(listed, number);
    if (found == listed.end())
        throw StepError(fmt::format("the list has only [{}]", fmt::join(listed, ", ")));
    return static_cast<int>(found - listed.begin());
}

Ref<RecyclingView> OpenList() {
    // The page may exist while hidden, which counts as not open. Active matches come first, so
    // looking at the front one is enough.
    const Nodes grids = FindNodes("UILevelSelectPage/GridView");
    return !grids.empty() && grids.front()->IsActiveInHierarchy() ? grids.front()->Get<RecyclingView>()
                                                                  : nullptr;
}

/// Of the cells that exist, which are those in view.
float MiddleIndex(const RecyclingView& list) {
    float sum = 0;
    float count = 0;
    for (int index = 0; index < list.ItemCount(); ++index) {
        if (!list.CellAt(index)) continue;
        sum += static_cast<float>(index);
        ++count;
    }
    // Cells 4 to 9 give 6.5. With no cells at all the divisor is 1 and the answer 0.
    return sum / std::max(count, 1.0F);
}

Aim AimAtCell(const RecyclingView& list, int index) {
    // A new player's guide lays a copy over the first cell.
    if (index == 0) {
        // If the copy is missing or cannot be pressed, the cell itself is tried.
        if (Aim copy = AimAt("ItemContent/LevelItem", Gesture::Press, Fairness::Ignored); copy.node)
            return copy;
    }
    const Ref<CellBase> cell = list.CellAt(index);
    return cell ? AimAt(cell->GetNode(), Gesture::Press, Fairness::Ignored)
                : Aim{.whyNot = "its cell is out of view"};
}

}  // namespace

std::vector<int> ListedLevels() {
    const LevelController& controller = GameManager::Instance()->levelController();
    std::vector<int> numbers;
    for (const LevelPtr& level : controller.GetLevelList(controller.CurrentPackData()))
        numbers.push_back(NumberOf(*level));
    return numbers;
}

Aim ApproachLevel(int number, Hand& hand) {
    const Ref<RecyclingView> list = OpenList();
    if (!list) {
        Aim play = AimAt("UIHomePage/BtnPlay", Gesture::Press, Fairness::Ignored);
        if (!play.node) return play;
        hand.Hold(play.point, kTick);
        return {.whyNot = "the level list does not open"};
    }

    // An unlisted level throws only here, once the list is open.
    const int index = IndexOf(number);
    Aim cell = AimAtCell(*list, index);
    if (cell.node) return cell;
    Aim grid = AimAt(list->GetNode(), Gesture::Point, Fairness::Ignored);
    if (!grid.node) return grid;
    // With the middle at 6.5, level index 20 takes a notch of -1 and index 2 a notch of 1. `cell`
    // was aimed before the list moved, so it still says why not.
    hand.Wheel(grid.point, static_cast<float>(index) > MiddleIndex(*list) ? -1 : 1);
    return cell;
}

}  // namespace Kestrune::Drive
