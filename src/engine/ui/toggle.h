// A switch with a check mark, and a group in which only one is on.
#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    /// Off, a click on the toggle that is on leaves it on (and still raises its event).
    bool allowSwitchOff = false;

    void Load(Fields& fields) override;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> members_;
};

class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;
    /// The check mark: enabled while the toggle is on.
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    /// Does nothing if it has that value already.
    void SetOn(bool isOn);
    Ref<ToggleGroup> Group() const { return group_; }
    void SetGroup(const Ref<ToggleGroup>& group);

    void OnPointerClick(const PointerEvent& event) override;
    void Load(Fields& fields) override;

protected:
    void OnCreate() override { ShowValue(); }

private:
    void ShowValue();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine
