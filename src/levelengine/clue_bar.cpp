/*
 * Keeps the clue slots and hands them to a grid whose cells draw them. Until the cell template
 * arrives there is no grid, so changes gather in slots_ and shown_, and OnCellTemplate then shows
 * them. The slots are shared pointers: Fill writes a clue into one, and GridItem draws it and
 * writes back its own node, which CellOf looks up.
 */
#include "levelengine/clue_bar.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/ui/abutton.h"
#include "levelengine/clue_item.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr std::string_view kCellTemplate = "Assets/Adr/Prefab/UI/GridItem.prefab";

}  // namespace

REGISTER_COMPONENT(GridItem);
REGISTER_COMPONENT(AGridViewTwo);
REGISTER_COMPONENT(MatchItem);

void MatchItem::Load(Fields& fields) {
    fields.Read("Txt_name", Txt_name);
    fields.Read("Img_icon", Img_icon);
    fields.Read("Txt_count", Txt_count);
}

// Existing slots stay as they are, and a count below the present size changes nothing. Growing
// from 2 to 4 adds the indices 2 and 3.
void GrowSlots(TargetSlots& slots, int count) {
    for (int index = static_cast<int>(slots.size()); index < count; ++index) {
        slots.emplace_back(std::make_shared<TargetData>())->index = index;
    }
}

void GridItem::Initialize() {
    label_ = GetNode().Get<Text>("name");
    icon_ = GetNode().Get<Image>("icon");
    label_->SetText("???");
    // The callback reads clueData_ at the tap, not now, so it publishes the clue of whichever slot
    // the cell was last given.
    GetNode().Get<AButton>("icon")->SetClickCallback(this,
                                                     [this] { Publish(EventId_OpenDesText, clueData_); });
}

void GridItem::UpdateContent(const std::shared_ptr<TargetData>& data) {
    data->index = Index();
    data->target = GetNode();
    GetNode().Child("filled")->SetActive(data->isShow);
    icon_->SetAlpha(data->isShow ? 1 : 0);
    icon_->sprite = data->isShow ? data->icon->sprite : nullptr;
    label_->SetText(data->isShow ? data->des->GetText() : " ");
    clueData_ = data->clueItem;
}

void ClueBar::Reset(TargetSlots slots, int shown) {
    slots_ = std::move(slots);
    ShowSlots(shown);
    ScrollTo(0);
    // A reset after the grid has been set up keeps using it and loads nothing.
    if (!gridView_)
        AdrRes::AdrResManager::LoadAssetAsync<Template>(kCellTemplate, this, &ClueBar::OnCellTemplate);
}

void ClueBar::OnCellTemplate(Handle<Template> cell) {
    gridView_ = grid_->Get<AGridViewTwo>();
    gridView_->SetItem(std::move(cell));
    ShowSlots(shown_);
}

void ClueBar::Reserve(int index) {
    // With 5 slots shown, index 5 raises the count to 6. This has to come before the scroll, which
    // ignores an index that is not below shown_.
    if (index >= shown_) ShowSlots(index + 1);
    ScrollTo(index);
}

void ClueBar::Fill(int index, Ref<Image> icon, Ref<Text> label, Ref<clueItem> clue) {
    if (index < 0 || index >= std::ssize(slots_)) return;
    TargetData& slot = *slots_[static_cast<std::size_t>(index)];
    slot.isShow = true;
    slot.icon = std::move(icon);
    slot.des = std::move(label);
    slot.clueItem = std::move(clue);
    ShowSlots(static_cast<int>(slots_.size()));
}

Ref<Node> ClueBar::CellOf(int index) const {
    const auto slot = std::ranges::find(slots_, index, &TargetData::index);
    return slot != slots_.end() ? (*slot)->target : nullptr;
}

void ClueBar::ShowSlots(int count) {
    shown_ = std::max(count, 0);
    GrowSlots(slots_, shown_);
    if (gridView_) gridView_->UpdateContents({slots_.begin(), slots_.begin() + shown_});
}

void ClueBar::ScrollTo(int index) const {
    if (gridView_ && index < shown_) gridView_->ScrollTo(index, 0.5s, Ease::Linear, Alignment::Middle);
}

}  // namespace Kestrune
