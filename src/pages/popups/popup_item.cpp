/*
 * Registers a delayed step against the game manager rather than against the popup.
 */
#include "pages/popups/popup_item.h"

#include "game/game_manager.h"

namespace Kestrune {

void PopupItem::StartLastingTimer(Engine::Seconds delay, void (*step)()) {
    TimerManager::instance().Register(delay, GameManager::Instance(), step);
}

}  // namespace Kestrune
