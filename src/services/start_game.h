// The way in: what a program calls, once it has a run, to start the game in it.
//
//     StartGame({.language = LocalizeUtils::Language::EN, .sdk = std::make_shared<DesktopSdk>()});
#pragma once

#include <memory>
#include <string>

#include "framework/core/localize_utils.h"
#include "services/sdk/sdk_host.h"

namespace Kestrune {

struct GameSettings {
    LocalizeUtils::Language language = LocalizeUtils::Language::EN;
    /// Scheme and host of the remote configuration server. With none, the game uses no network.
    std::string configUrl;
    /// What shows adverts, sells and records events. Without one, such calls go nowhere.
    std::shared_ptr<SdkHost> sdk;
};

/// Loads the first scene. The game comes up over the next frames, and publishes `EventId_HideLoading` once
/// the home page is there.
void StartGame(GameSettings settings);

}  // namespace Kestrune
