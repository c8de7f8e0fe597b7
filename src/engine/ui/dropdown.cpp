/*
 * Keeps a clamped index into a list of strings and shows the open list as cloned rows, whose
 * presence is itself the open state. A click on a row closes the list and then goes through
 * `SetValue`, which refreshes the caption before it signals. While the list is open, `Update`
 * polls for a press outside the node.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"

namespace Engine {
namespace {

/// The open list lies over everything else.
constexpr int kListSortingOrder = 30000;

}  // namespace

REGISTER_COMPONENT(Dropdown);

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    options_ = std::move(options);
    // A shorter list can lower the value without a signal: value 4 with three options becomes 2.
    value_ = Clamped(value_);
    ShowValue();
}

void Dropdown::SetValue(int value) {
    value = Clamped(value);
    if (std::exchange(value_, value) == value) return;
    ShowValue();
    onValueChanged(value);
}

int Dropdown::Clamped(int value) const {
    // With no options the inner result is -1 and the outer `max` lifts it to 0, so 0 is not always
    // a valid index.
    return std::max(0, std::min(value, static_cast<int>(options_.size()) - 1));
}

void Dropdown::ShowValue() {
    if (caption) caption->SetText(options_.empty() ? "" : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::Open() {
    if (IsOpen()) return;
    for (int index = 0; index < static_cast<int>(options_.size()); ++index) AddRow(index);
}

void Dropdown::AddRow(int index) {
    const Ref<Node> row = rows_.emplace_back(item->Clone(item->Parent()));
    // With a row height of 30, row 2 lies 60 below the template.
    row->anchoredPosition.y -= static_cast<float>(index) * row->Size().y;
    row->TryGetInChildren<Text>(Descendants::All)->SetText(options_[static_cast<std::size_t>(index)]);
    const Ref<Canvas> canvas = row->GetOrAdd<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder;
    row->GetOrAdd<Button>()->onClick.Add(this, [this, index] {
        // Closing first means that listeners of `onValueChanged` find the list already shut.
        Close();
        SetValue(index);
    });
    row->Show();
}

void Dropdown::Close() {
    for (const Ref<Node>& row : std::exchange(rows_, {})) {
        if (row) row->Destroy();
    }
}

void Dropdown::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) IsOpen() ? Close() : Open();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Close();
}

void Dropdown::Update() {
    if (!IsOpen()) return;
    const std::optional<Vec2> press = Runtime::Current().PointerPress();
    if (!press) return;
    const Ref<Node> hit = HitMap().At(*press);
    if (!hit || !hit->IsWithin(GetNode())) Close();
}

void Dropdown::Load(Fields& fields) {
    Selectable::Load(fields);
    fields.Read("options", options_);
    fields.Read("value", value_);
    // The clamp needs the options, so they are read first.
    value_ = Clamped(value_);
    fields.Read("caption", caption);
    fields.Read("item", item);
}

}  // namespace Engine
