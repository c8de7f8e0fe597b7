/*
 * Gives hidden-object rooms a timed tap counter, a looping strip of frames and the wiring of zoom
 * windows.
 */
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

constexpr Seconds kTapWindow = 2s;

}  // namespace

int TapWindow::Tap() {
    Open();
    return ++taps_;
}

void TapWindow::Update() {
    if (isOpen_) elapsed_ += Engine::DeltaTime();
    // Closes the window and clears count and time together, so the next tap returns 1 again.
    if (elapsed_ > kTapWindow) *this = {};
}

void RoomScene::PlayFrames(PropId strip, Seconds firstDelay, Seconds period) {
    // With 4 children, `shown` = -1 gives (-1 + 4) % 4 = 3, then 0, 1, 2. Without children the
    // loop body, and so the division by zero, is never reached.
    Repeat(firstDelay, period, [frames = Prop(strip), shown = -1]() mutable {
        const int count = frames->ChildCount();
        for (int i = 0; i < count; ++i) frames->Child(i)->SetActive(i == (shown + count) % count);
        ++shown;
    });
}

Ref<SceneWindow> RoomScene::WireWindow(PropId window) {
    const Ref<SceneWindow> wired = Prop<SceneWindow>(window);
    wired->Init(*this);
    return wired;
}

}  // namespace Kestrune
