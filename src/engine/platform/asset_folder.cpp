/*
 * Finds the assets folder from the place of the running program and reads files in it, where a
 * missing file gives an empty result and not an error.
 */
#include "engine/platform/asset_folder.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/disk.h"
#include "engine/platform/ogg.h"
#include "engine/platform/pictures.h"

namespace Engine {

namespace fs = std::filesystem;

// With the error code, a lookup that fails does not throw but counts as no file, as a folder does.
bool AssetFolder::Exists(std::string_view path) const {
    std::error_code error;
    return fs::is_regular_file(fmt::format("{}/{}", folder_, path), error);
}

std::optional<std::string> AssetFolder::Read(std::string_view path) const {
    if (!Exists(path)) return std::nullopt;
    return SystemDisk().Read(fmt::format("{}/{}", folder_, path));
}

std::optional<Seconds> AssetFolder::SoundLength(std::string_view path) const {
    const std::optional<std::string> bytes = Read(path);
    return bytes ? OggLength(*bytes) : std::nullopt;
}

std::optional<Pixels> AssetFolder::DecodePicture(std::string_view bytes, int maxSide) const {
    return Engine::DecodePicture(bytes, maxSide, bandHelpers_.get());
}

std::string FindAssetsFolder(std::string_view name) {
    // For /usr/bin/game the prefix is /usr, which gives /usr/share/game/assets. For
    // /work/build/bin/game it is /work/build, and the second place is /work/assets. The installed
    // folder wins if both exist.
    const fs::path prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path installed = prefix / "share" / name / "assets";
    const fs::path built = prefix.parent_path() / "assets";
    for (const fs::path& folder : {installed, built}) {
        std::error_code error;
        if (fs::is_directory(folder, error)) return folder;
    }
    throw Error("the assets folder is missing: it is at neither {} nor {}", installed.string(),
                built.string());
}

}  // namespace Engine
