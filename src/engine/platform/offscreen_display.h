// Real drawing without a window, for screenshots.
#pragma once

#include "engine/core/platform.h"

namespace Engine {

/// Costs nothing until the first capture. Where there is no EGL, SDL's own coarser rasteriser draws.
class OffscreenDisplay final : public Display {
public:
    /// Keeps pictures uploaded up to `textureBudget` bytes, beyond those of the capture being drawn; the
    /// default is a window's.
    explicit OffscreenDisplay(const AssetFiles& assets, std::optional<std::size_t> textureBudget = {});
    ~OffscreenDisplay() override;

    float PixelScale() const override { return 1; }
    Pixels Capture(const DrawList& list, int width, int height) override;
    /// Before the first capture there is nothing to make ready for.
    void Prepare(const std::vector<std::shared_ptr<const Texture>>& textures) override;
    bool IsPreparing() const;
    /// The bytes of the pictures kept uploaded now.
    std::size_t UploadedBytes() const;

private:
    struct Parts;
    const AssetFiles& assets_;
    std::optional<std::size_t> textureBudget_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace Engine
