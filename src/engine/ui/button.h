// A button. A click runs the template's actions and then the listeners: all of them, in order, even once one
// has disabled or hidden the button.
#pragma once

#include <vector>

#include "engine/ui/selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    /// The code's listeners. Clearing them leaves the template's actions in place.
    Signal<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
    void Load(Fields& fields) override;

private:
    std::vector<Callback<>> actions_;
};

}  // namespace Engine
