/*
 * Draws lists into pixels through a Painter on a hidden window, all created by the first Capture.
 * Until then Prepare drops its request and the queries answer false, zero or an empty list.
 */
#include "engine/platform/offscreen_display.h"

#include "engine/platform/painter.h"

namespace Engine {

// Declaration order matters: the painter is built from the window, which needs the video
// subsystem, and destruction runs the other way round.
struct OffscreenDisplay::Parts {
    Parts(const AssetFiles& assets, std::size_t textureBudget) : painter(*window, 0, assets, textureBudget) {}

    Sdl::Subsystem video{SDL_INIT_VIDEO, "cannot draw off screen"};
    // One pixel is enough, since Painter::Capture draws into a texture of the size asked for.
    Sdl::Window window{
        Sdl::Require(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN), "cannot draw off screen")};
    Painter painter;
};

OffscreenDisplay::OffscreenDisplay(const AssetFiles& assets, std::optional<std::size_t> textureBudget)
    : assets_(assets), textureBudget_(textureBudget) {}

OffscreenDisplay::~OffscreenDisplay() = default;

Pixels OffscreenDisplay::Capture(const DrawList& list, int width, int height) {
    if (!parts_) {
        // Must come before Parts, whose first member starts SDL's video and so picks the driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Nobody would read the quit event.
        // If this throws, parts_ stays null and the next capture tries again.
        parts_ = std::make_unique<Parts>(assets_, textureBudget_.value_or(Painter::kTextureBudget));
    }
    return parts_->painter.Capture(list, width, height);
}

void OffscreenDisplay::Prepare(const std::vector<std::shared_ptr<const Texture>>& textures) {
    if (parts_) parts_->painter.Prepare(textures);
}

bool OffscreenDisplay::IsPreparing() const {
    return parts_ && parts_->painter.IsPreparing();
}

std::vector<std::string> OffscreenDisplay::WaitUntilDecodersAreStill(
    const std::vector<std::string>& held) const {
    return parts_ ? parts_->painter.WaitUntilDecodersAreStill(held) : std::vector<std::string>{};
}

bool OffscreenDisplay::WaitUntilACaptureWaitsOnlyFor(const std::string& file,
                                                     const std::stop_token& stop) const {
    return parts_ && parts_->painter.WaitUntilAFrameWaitsOnlyFor(file, stop);
}

std::size_t OffscreenDisplay::UploadedBytes() const {
    return parts_ ? parts_->painter.UploadedBytes() : 0;
}

}  // namespace Engine
