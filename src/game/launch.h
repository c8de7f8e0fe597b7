// The components of the two start-up scenes.
#pragma once

#include "engine/scene/component.h"

namespace Kestrune {

inline constexpr const char* kLaunchScene = "Launch";

/// Goes on from the first scene to the launch scene.
class SDKSceneManager final : public Engine::Component {
    void OnStart() override;
};

/// Asks the game manager, which must exist by its first frame, to bring the game up.
class LaunchManager final : public Engine::Component {
    void OnStart() override;
};

}  // namespace Kestrune
