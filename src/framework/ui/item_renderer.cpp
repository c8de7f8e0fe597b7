/*
 * Grows, shrinks and empties a list's set of cells. `Resize` leaves the surviving cells in place
 * and moves the surplus to the idle queue, which `Take` draws on before it clones, so a list that
 * shrinks and grows again reuses its nodes.
 */
#include "framework/ui/item_renderer.h"

#include "engine/core/log.h"

namespace Kestrune {

using namespace Engine;

void CellPool::Resize(std::size_t count, const Node& model, Node& parent) {
    while (inUse_.size() < count) inUse_.push_back(Take(model, parent));
    for (std::size_t i = count; i < inUse_.size(); ++i) {
        Node& node = idle_.emplace_back(inUse_[i])->GetNode();
        node.Hide();
        node.SetParent(Runtime::Current().Root());
    }
    inUse_.resize(count);
}

Ref<IAItemRenderer> CellPool::Take(const Node& model, Node& parent) {
    // Being detached, idle cells do not survive a scene load, though their list may.
    std::erase(idle_, Ref<IAItemRenderer>{});
    Ref<IAItemRenderer> cell;
    if (idle_.empty()) {
        // Checked on the model before cloning, so a failure leaves no stray copy under the parent.
        if (!model.TryGet<IAItemRenderer>()) throw Error("'{}' has no AItemRenderer", model.Path());
        cell = model.Clone(parent)->Get<IAItemRenderer>();
    } else {
        cell = idle_.front();
        idle_.pop_front();
        cell->GetNode().SetParent(parent);
    }
    cell->GetNode().Show();
    return cell;
}

void CellPool::DestroyAll() {
    const auto destroy = [](const Ref<IAItemRenderer>& cell) {
        if (cell) cell->GetNode().Destroy();
    };
    // The exchange empties the member before the first node is destroyed, so the pool no longer
    // lists cells that are going away.
    std::ranges::for_each(std::exchange(inUse_, {}), destroy);
    std::ranges::for_each(std::exchange(idle_, {}), destroy);
}

}  // namespace Kestrune
