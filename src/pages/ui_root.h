// The root of all pages. It switches input off and on for the screen block, which is a plain switch: one
// unblock undoes any number of blocks.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/core/anodelet.h"

namespace Kestrune {

class UIRoot final : public ANodelet {
public:
    Engine::Ref<Engine::Canvas> MainCanvas() const { return Get<Engine::Canvas>(); }
    static Engine::Ref<Engine::Node> UICamera();

    void OnRequestScreenBlock();
    void OnRequestScreenUnblock();

private:
    void OnStart() override;

    Engine::Ref<Engine::InputSwitch> eventSystem;
};

}  // namespace Kestrune
