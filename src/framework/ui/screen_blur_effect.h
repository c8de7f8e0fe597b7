// Captures the screen, small and blurred, as the backdrop of a popup.
//
// Invariant: the latest request is answered in the next frame, whatever state the effect, its node or the
// display is in, for its caller waits with input blocked. The effect keeps no capture.
#pragma once

#include <memory>

#include "engine/core/draw.h"
#include "engine/scene/node.h"

namespace Kestrune {

/// Not read: the effect goes by its own fields.
struct BlurData {
    float blur_size = 0;
    int blur_iteration = 0;
    int blur_down_sample = 0;
    float blur_spread = 0;
};

class ScreenBlurEffect final : public Engine::Component {
public:
    using Capture = std::shared_ptr<const Engine::Texture>;

    float blur_size = 1;
    int blur_iteration = 4;
    /// How much the radius grows with each iteration.
    float blur_spread = 1;
    int blur_down_sample = 4;

    /// The last one created; one is made if there is none.
    static Engine::Ref<ScreenBlurEffect> Instance();

    void EnableBlurRender(const BlurData* data, Engine::Callback<Capture> callback);
    void DisabledBlurRender();

    // A plain capture: `GetScreenShot` hands a copy of `source` to the callback, once.
    void EnbaleScreenRender(Engine::Callback<Capture> callback);
    void GetScreenShot(const Engine::Pixels& source);
    void DisabelScreenRender() { Disable(); }

    void Load(Engine::Fields& fields) override;

private:
    void OnCreate() override;
    void Answer();
    Engine::Pixels CaptureBlurred() const;

    Engine::Tween request_;
    Engine::Callback<Capture> blurCallback_;
    Engine::Callback<Capture> screenCallback_;
};

}  // namespace Kestrune
