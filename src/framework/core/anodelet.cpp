/*
 * Runs the DestroyView hook first, under a guard, then drops the component's timers and
 * subscriptions by its id.
 */
#include "framework/core/anodelet.h"

#include "framework/core/component_find_util.h"

namespace Kestrune {

void ANodelet::OnDestroy() {
    Engine::RunGuarded(this, [this] { DestroyView(); });
    ComponentFindUtil::Destroy(GetNode());
    TimerManager::instance().UnRegister(Id());
    UnsubscribeAll();
}

}  // namespace Kestrune
