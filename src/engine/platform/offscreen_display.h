// Real drawing without a window, for screenshots.
#pragma once

#include <stop_token>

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

    /// For tests, which then draw in step: waits until the decoders can go no further alone, since nothing
    /// is being decoded and what is queued waits for a capture to take in what has been decoded.
    /// `held` names the files whose reads the test holds, which may stay being decoded. Returns those being
    /// decoded then.
    std::vector<std::string> WaitUntilDecodersAreStill(const std::vector<std::string>& held = {}) const;
    /// For tests, from another thread while a capture is drawn: waits until the capture waits only for
    /// `file`, which is being decoded. False if `stop` is asked for first.
    bool WaitUntilACaptureWaitsOnlyFor(const std::string& file, const std::stop_token& stop) const;

private:
    struct Parts;
    const AssetFiles& assets_;
    std::optional<std::size_t> textureBudget_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace Engine
