// The built assets on disk.
#pragma once

#include <memory>

#include "engine/core/platform.h"
#include "engine/platform/band_pool.h"

namespace Engine {

class AssetFolder final : public AssetFiles {
public:
    explicit AssetFolder(std::string folder) : folder_(std::move(folder)) {}

    bool Exists(std::string_view path) const override;
    std::optional<std::string> Read(std::string_view path) const override;
    std::optional<Seconds> SoundLength(std::string_view path) const override;
    std::optional<Pixels> DecodePicture(std::string_view bytes, int maxSide) const override;

private:
    std::string folder_;
    /// Help to read large pictures, for all the threads that read them.
    std::unique_ptr<BandPool> bandHelpers_ = std::make_unique<BandPool>();
};

/// Looks from the running program: under its install prefix (share/<name>/assets), then beside its build.
/// Throws, naming both places, if there is no such folder.
std::string FindAssetsFolder(std::string_view name);

}  // namespace Engine
