// The game's window and its real-time loop: resizable, letterboxed, high-DPI and in step with the display.
#pragma once

#include "engine/core/platform.h"

namespace Engine {

class Runtime;

/// The name that the window gives a key, such as "Return" for "return"; none for a name that no key has.
std::optional<std::string> KeyName(std::string_view name);

class Window final : public Display {
public:
    struct Options {
        std::string title;
        /// A picture file of the assets folder.
        std::string icon;
        bool fullscreen = false;
    };

    /// Throws if there is no display.
    Window(const Options& options, const AssetFiles& assets);
    ~Window() override;

    /// Sleeps until a frame is due, hands the input to the run, ticks it and draws it. False once the player
    /// or the run has asked to quit.
    bool RunFrame(Runtime& runtime);

    /// Draws at once, for a caller that keeps its own time.
    void Present(const DrawList& list);

    float PixelScale() const override;
    Pixels Capture(const DrawList& list, int width, int height) override;
    void Prepare(const std::vector<std::shared_ptr<const Texture>>& textures) override;
    bool IsReady(const std::vector<std::shared_ptr<const Texture>>& textures) const override;
    /// Whether pictures asked for ahead are still on their way to the renderer.
    bool IsPreparing() const;

private:
    class Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace Engine
