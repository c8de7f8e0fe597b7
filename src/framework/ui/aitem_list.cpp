/*
 * Turns a list of items into cells, one each and in the same order. New data goes through
 * `RefreshView`, which sizes the pool before `RefreshItemData` fills the cells and wires their
 * taps; that order matters, since filling indexes the pool by item. A default tap calls the
 * control's own handler, so it ends in the same callback as a player's tap.
 */
#include "framework/ui/aitem_list.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/ui/abutton.h"
#include "framework/ui/atoggle.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(AItemList);

void AItemList::Load(Fields& fields) {
    fields.Read("itemGo", itemGo);
}

void AItemList::RefreshData(std::optional<Items> ds) {
    if (!ds) return;
    datas = std::move(*ds);
    RefreshView();
}

void AItemList::RefreshView() {
    cells_.Resize(datas.size(), itemGo, GetNode());
    RefreshItemData();
}

void AItemList::RefreshItemData() {
    for (std::size_t i = 0; i < datas.size(); ++i) {
        const Ref<IAItemRenderer> cell = cells_.InUse()[i];
        cell->SetSubData(datas[i]);
        // Wired on each refresh, since the pool may have added cells; a cell that was wired before
        // has its report replaced, not doubled.
        if (cb) WireTap(cell);
    }
}

void AItemList::WireTap(const Ref<IAItemRenderer>& cell) {
    const auto report = [this, cell] { OnItemTap(cell); };
    if (const auto button = cell->GetNode().TryGet<AButton>()) {
        button->SetClickCallback(this, report);
    } else if (const auto toggle = cell->GetNode().TryGet<AToggle>()) {
        if (const auto group = GetNode().TryGet<ToggleGroup>()) toggle->SetGroup(group);
        toggle->SetClickCallback(this, report);
    }
}

void AItemList::SetDefaultItemTap(int idx) const {
    if (idx < 0 || idx >= std::ssize(cells_.InUse())) return;
    const Node& node = cells_.InUse()[static_cast<std::size_t>(idx)]->GetNode();
    if (const auto button = node.TryGet<AButton>()) button->OnClickFunction();
    if (const auto toggle = node.TryGet<AToggle>()) toggle->TouchCallback();
}

void AItemList::SetDefaultItemTap(const Payload& data) const {
    const auto& cells = cells_.InUse();
    const auto found =
        std::ranges::find_if(cells, [&](const auto& cell) { return cell->SubData().IsSameAs(data); });
    // A cell's position is its item's index, so the search result can serve as one. Without a
    // match nothing is tapped.
    if (found != cells.end()) SetDefaultItemTap(static_cast<int>(found - cells.begin()));
}

void AItemList::DestroyChild() {
    cells_.DestroyAll();
    datas.clear();
}

}  // namespace Kestrune
