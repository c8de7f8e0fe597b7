// The game in its window.
#include <CLI/CLI.hpp>
#include <random>

#include "app/options.h"
#include "engine/core/log.h"
#include "engine/platform/asset_folder.h"
#include "engine/platform/curl_http.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/desktop_system.h"
#include "engine/platform/font_files.h"
#include "engine/platform/mixer.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/window.h"
#include "engine/scene/runtime.h"

namespace {

using namespace Engine;
using namespace Kestrune;

// Everything handed to the runtime is declared before it, so the runtime is destroyed first, while
// the rest still exists. In the same way the assets outlive the window, fonts and mixer built on
// them.
Runtime::Exit Play(const GameOptions& options, const Window::Options& windowOptions) {
    const std::string dataDir = options.dataDir.empty() ? UserDataFolder(kProgramName) : options.dataDir;
    AssetFolder assets(FindAssetsFolder(kProgramName));
    Window window(windowOptions, assets);
    FontFiles fonts(assets);
    Mixer mixer(assets);
    PreferenceStore preferences(SystemDisk(), dataDir);
    DataFolder data(SystemDisk(), dataDir);
    CurlHttp http;
    DesktopSystem system;

    Runtime runtime({assets, window, fonts, mixer, preferences, data, http, system, std::random_device()()});
    // LaunchGame takes no runtime but starts the game in the current run, so the runtime has to be
    // constructed by now.
    LaunchGame(options);
    while (window.RunFrame(runtime)) mixer.Update();
    runtime.Quit();
    return runtime.RequestedExit().value_or(Runtime::Exit{});
}

}  // namespace

// The try spans the whole body, so an exception from building a service or from the game itself
// ends as one line and a failing status.
int main(int argc, char** argv) try {
    GameOptions options;
    Window::Options windowOptions{.title = "Kestrune", .icon = "icon/kestrune.png"};
    CLI::App commandLine("Kestrune: ghost stories told in picture puzzles.", kProgramName);
    commandLine.add_flag("--fullscreen", windowOptions.fullscreen, "Fill the screen (F11 switches)");
    AddGameOptions(commandLine, options, "~/.local/share/kestrune");
    // The macro itself returns from main on a bad option, and after --help or --version, so no
    // window opens then.
    CLI11_PARSE(commandLine, argc, argv);

    const Runtime::Exit exit = Play(options, windowOptions);
    if (exit.status != 0) fmt::print(stderr, "{}: {}\n", kProgramName, exit.message);
    return exit.status;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", kProgramName, error.what());
    return EXIT_FAILURE;
}
