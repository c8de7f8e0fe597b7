// Real drawing without a window, for screenshots.
#pragma once

#include "engine/core/platform.h"

namespace Engine {

/// Costs nothing until the first capture. Where there is no EGL, SDL's own coarser rasteriser draws.
class OffscreenDisplay final : public Display {
public:
    explicit OffscreenDisplay(const AssetFiles& assets);
    ~OffscreenDisplay() override;

    float PixelScale() const override { return 1; }
    Pixels Capture(const DrawList& list, int width, int height) override;

private:
    struct Parts;
    const AssetFiles& assets_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace Engine
