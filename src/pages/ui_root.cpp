/*
 * Turns the two screen block events into disabling and enabling one input switch. OnStart looks
 * the switch up once, and without it both handlers do nothing.
 */
#include "pages/ui_root.h"

#include "engine/scene/registry.h"
#include "game/game_manager.h"

namespace Kestrune {

REGISTER_COMPONENT(UIRoot);

Engine::Ref<Engine::Node> UIRoot::UICamera() {
    return GameManager::Instance()->UICamera();
}

void UIRoot::OnStart() {
    Subscribe(EventId_ScreenBlock, &UIRoot::OnRequestScreenBlock);
    Subscribe(EventId_ScreenUnblock, &UIRoot::OnRequestScreenUnblock);
    eventSystem = Get<Engine::InputSwitch>("EventSystem");
}

void UIRoot::OnRequestScreenBlock() {
    if (eventSystem) eventSystem->Disable();
}

void UIRoot::OnRequestScreenUnblock() {
    if (eventSystem) eventSystem->Enable();
}

}  // namespace Kestrune
