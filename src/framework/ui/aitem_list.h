// A list with a cell for every item, as its own children. A layout group on its node places them.
#pragma once

#include "framework/ui/item_renderer.h"

namespace Kestrune {

class AItemList : public ANodelet, public IAList {
public:
    /// The node that cells are copies of.
    Engine::Ref<Engine::Node> itemGo;

    using IAList::RefreshData;
    void RefreshData(std::optional<Items> ds) override;
    void RefreshView() override;

    /// From the next refresh on, a cell's `AButton`, or else its `AToggle`, reports to it.
    void SetItemTap(Engine::Callback<IAItemRenderer&> callback) { cb = std::move(callback); }
    void OnItemTap(IAItemRenderer& dataO) const { cb(dataO); }
    /// Taps a cell, without a sound, if there is such a cell.
    void SetDefaultItemTap(int idx) const;
    /// The first cell that shows that very item; see `Payload::IsSameAs`.
    void SetDefaultItemTap(const Payload& data) const;

    /// Destroys every cell and forgets the items.
    void DestroyChild();

    void DestroyView() override { DestroyChild(); }
    void Load(Engine::Fields& fields) override;

private:
    void RefreshItemData();
    void WireTap(const Engine::Ref<IAItemRenderer>& cell);

    CellPool cells_;
    Items datas;
    Engine::Callback<IAItemRenderer&> cb;
};

}  // namespace Kestrune
