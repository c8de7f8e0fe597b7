/*
 * The first scene loads the launch scene, whose component then publishes the start-up event.
 */
#include "game/launch.h"

#include "framework/core/pub_sub_manager.h"

namespace Kestrune {

void SDKSceneManager::OnStart() {
    Engine::Runtime::Current().LoadScene(kLaunchScene);
}

void LaunchManager::OnStart() {
    Publish(EventId_InitGame);
}

}  // namespace Kestrune
