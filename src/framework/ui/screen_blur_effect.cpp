/*
 * Hands a picture of the screen to a stored callback, which is emptied as it is used. A blur
 * request waits on a timer until the next frame, then Answer captures, blurs and delivers; a plain
 * request is answered when GetScreenShot is given the pixels. Both switch the same component on,
 * and a plain request cancels a pending blur.
 */
#include "framework/ui/screen_blur_effect.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/screen.h"
#include "framework/core/singleton.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(ScreenBlurEffect);

namespace {

ScreenBlurEffect::Capture TextureOf(Pixels pixels) {
    auto texture = std::make_shared<Texture>();
    texture->pixels = std::move(pixels);
    return texture;
}

}  // namespace

Ref<ScreenBlurEffect> ScreenBlurEffect::Instance() {
    if (const auto effect = SceneInstance<ScreenBlurEffect>()) return effect;
    return CreatePersistent<ScreenBlurEffect>("ScreenBlurEffect");
}

void ScreenBlurEffect::OnCreate() {
    SceneInstance<ScreenBlurEffect>() = this;
}

void ScreenBlurEffect::EnableBlurRender(const BlurData* /*data*/, Callback<Capture> callback) {
    // A second request during the wait replaces the callback but keeps the timer, so the latest
    // caller is answered without further delay.
    blurCallback_ = std::move(callback);
    Enable();
    // A wait, unlike a frame hook, also runs on an inactive node.
    if (!request_.IsRunning()) {
        // Ignoring the time scale lets the answer come while the game is paused.
        request_ = Tween::Wait(*this, kNextFrame).IgnoreTimeScale().Then(this, &ScreenBlurEffect::Answer);
    }
}

// The stored callback is not run; the next blur request overwrites it.
void ScreenBlurEffect::DisabledBlurRender() {
    request_.Kill();
    Disable();
}

void ScreenBlurEffect::Answer() {
    // Plain black will do if the display cannot be read.
    Pixels pixels{1, 1, {0, 0, 0, 255}};
    RunGuarded(this, [&] { pixels = CaptureBlurred(); });
    Disable();
    // Emptied before the call, so a new request made inside the callback is not wiped.
    std::exchange(blurCallback_, nullptr)(TextureOf(std::move(pixels)));
}

Pixels ScreenBlurEffect::CaptureBlurred() const {
    // The factor can come from layout data, so values below 1 are raised to 1.
    Pixels pixels = CaptureScreen(std::max(blur_down_sample, 1));
    for (int iteration = 1; iteration <= blur_iteration; ++iteration) {
        // With the default size and spread of 1, the four iterations use radii 2, 3, 4 and 5.
        const float radius = blur_size * (1 + blur_spread * static_cast<float>(iteration));
        Blur(pixels, Axis::Horizontal, radius);
        Blur(pixels, Axis::Vertical, radius);
    }
    return pixels;
}

void ScreenBlurEffect::EnbaleScreenRender(Callback<Capture> callback) {
    screenCallback_ = std::move(callback);
    request_.Kill();
    Enable();
}

void ScreenBlurEffect::GetScreenShot(const Pixels& source) {
    std::exchange(screenCallback_, nullptr)(TextureOf(source));
}

void ScreenBlurEffect::Load(Fields& fields) {
    fields.Read("blur_size", blur_size);
    fields.Read("blur_iteration", blur_iteration);
    fields.Read("blur_spread", blur_spread);
    fields.Read("blur_down_sample", blur_down_sample);
}

}  // namespace Kestrune
