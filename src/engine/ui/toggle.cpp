/*
 * Switches a toggle, turns off the others in its group, then updates the check mark and raises the
 * event. Clicks go through SetOn, while Load writes the value directly, with no event and no
 * effect on other members.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

namespace Engine {

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Load(Fields& fields) {
    fields.Read("allowSwitchOff", allowSwitchOff);
}

void Toggle::SetOn(bool isOn) {
    if (isOn == isOn_) return;
    isOn_ = isOn;
    if (group_) {
        // A copy, since a handler run by a nested SetOn may change the group's members during the
        // loop.
        const std::vector<Ref<Toggle>> members = group_->members_;
        const auto isLit = [](const Ref<Toggle>& member) { return member && member->isOn_; };
        // isOn_ is set before this test, so when one toggle replaces another, the new one already
        // counts as lit and the old one may go off.
        if (!group_->allowSwitchOff && std::ranges::none_of(members, isLit)) isOn_ = true;
        for (const Ref<Toggle>& member : members) {
            if (isOn && member && member != this) member->SetOn(false);
        }
    }
    ShowValue();
    onValueChanged(isOn_);
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (group_)
        std::erase_if(group_->members_, [this](const auto& member) { return !member || member == this; });
    group_ = group;
    if (group_) group_->members_.emplace_back(this);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) SetOn(!isOn_);
}

void Toggle::ShowValue() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::Load(Fields& fields) {
    Selectable::Load(fields);
    fields.Read("isOn", isOn_);
    fields.Read("graphic", graphic);
    Ref<ToggleGroup> group;
    fields.Read("group", group);
    SetGroup(group);
}

}  // namespace Engine
