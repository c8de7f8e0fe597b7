// Builds every whole template once, without running it, so that a reference to a missing picture, sound,
// animation, node, class or method fails the build with its file and line.
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/asset_folder.h"
#include "engine/platform/curl_http.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/disk.h"
#include "engine/platform/font_files.h"
#include "engine/platform/headless.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/runtime.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

/// Pieces may refer to nodes around them, so they are checked through the templates that use them.
bool IsWholeTemplate(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (file.extension() != ".yaml" || folder.empty() || folder == "config") return false;
    return folder.filename() != "parts" && folder.filename() != "shared" &&
           (*folder.begin() != "levels" || file.stem() == "level");
}

int CountBrokenTemplates(const fs::path& folder, Runtime& run) {
    const Ref<Node> bench = Node::Create("bench");
    bench->FillParent();
    bench->Hide();

    int broken = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        fs::path file = entry.path().lexically_relative(folder);
        if (!IsWholeTemplate(file)) continue;
        try {
            run.GetAssets().Load<Template>(file.replace_extension().string())->Instantiate(bench)->Destroy();
        } catch (const Error& error) {
            Log::Error("{} (in {})", error.what(), file.string());
            ++broken;
        }
        run.Tick();
    }
    return broken;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount != 2) {
        Log::Error("usage: kestrune-check BUILT_ASSETS_FOLDER");
        return 2;
    }
    AssetFolder assets(arguments[1]);
    BlankDisplay display;
    FontFiles fonts(assets);
    SilentSpeakers speakers;
    MemoryDisk disk;
    PreferenceStore preferences(disk, "data");
    DataFolder data(disk, "data");
    CurlHttp http;
    VirtualSystem system;
    Runtime run({assets, display, fonts, speakers, preferences, data, http, system});
    return CountBrokenTemplates(arguments[1], run) == 0 ? 0 : 1;
}
