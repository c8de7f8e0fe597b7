/*
 * Puts the settings in place, defines the game's two scenes by name and loads the first. The
 * launch scene builds the objects that outlive scenes, the UI root and its camera, before the
 * managers that use them.
 */
#include "services/start_game.h"

#include "engine/core/log.h"
#include "framework/ui/screen_blur_effect.h"
#include "game/game_manager.h"
#include "game/launch.h"
#include "game/vexo_config.h"
#include "services/sdk/velmora_sdk.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr const char* kFirstScene = "SDK";

void BuildFirstScene() {
    Node::Create("SDKSceneManager")->Add<SDKSceneManager>();
}

void BuildLaunchScene() {
    Runtime& run = Runtime::Current();
    const auto rootLayout = run.GetAssets().Load<Template>("ui/UIRoot");
    // Nothing can be shown without the root, so the run is asked to end with code 1 and a text
    // that names the missing asset.
    if (!rootLayout) return run.RequestExit({1, "The game's assets are incomplete: ui/UIRoot is missing."});

    const Ref<Node> uiRoot = rootLayout->Instantiate();
    uiRoot->KeepAcrossScenes();
    const Ref<Node> camera = CreatePersistent<ScreenBlurEffect>("UICamera")->GetNode();
    // The root and the camera are handed over here, so both must exist first.
    Node::Create("GameManager")->Add<GameManager>(uiRoot, camera);
    Node::Create("LaunchManager")->Add<LaunchManager>();
}

}  // namespace

// The settings are stored before any scene loads, so code in the scenes finds the language, the
// server and the SDK host already set.
void StartGame(GameSettings settings) {
    Locale::instance().curLanguage = settings.language;
    VexoConfig::instance().serverUrl = std::move(settings.configUrl);
    VelmoraSDK::instance().SetHost(std::move(settings.sdk));

    Runtime& run = Runtime::Current();
    run.DefineScene(kFirstScene, BuildFirstScene);
    run.DefineScene(kLaunchScene, BuildLaunchScene);
    run.LoadScene(kFirstScene);
}

}  // namespace Kestrune
