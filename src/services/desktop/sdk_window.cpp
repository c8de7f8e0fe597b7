/*
 * Pauses the game while a window is up and reports how it ended. `OnCreate` saves the time scale
 * and forces input on, `OnDestroy` undoes both, and `Close` destroys the node before it runs
 * `onClosed`, so that handlers find the game running again. An interlude adds a countdown that
 * calls `Accept` by itself.
 */
#include "services/desktop/sdk_window.h"

#include <cmath>
#include <utility>

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(SdkWindow).Method("Accept", &SdkWindow::Accept).Method("Dismiss", &SdkWindow::Dismiss);
REGISTER_COMPONENT(SdkInterlude);

void SdkWindow::OnCreate() {
    GetNode().KeepAcrossScenes();
    // The old scale is kept rather than assumed to be 1, so a game that ran at another speed gets
    // it back.
    gameTimeScale_ = std::exchange(Runtime::Current().timeScale, 0);
    EventSystem::Current().SetForcedOn(true);
}

void SdkWindow::OnDestroy() {
    Runtime::Current().timeScale = gameTimeScale_;
    EventSystem::Current().SetForcedOn(false);
}

// It goes once what it covers is ready to be drawn again, or a moment later at most, so that no frame waits.
void SdkWindow::Close(Outcome outcome) {
    // The first outcome wins. Closing may take a while, and until then a further tap, or an
    // interlude's next update, would otherwise close the window twice.
    if (std::exchange(isClosing_, true)) return;
    const auto close = [this, outcome] {
        GetNode().DestroyNow();
        onClosed(outcome);
    };
    WhenReadyToUncover(*this, GetNode(), kLongestPictureWait, {this, close});
}

void SdkInterlude::Load(Fields& fields) {
    SdkWindow::Load(fields);
    fields.Read("length", length_);
    fields.Read("posters", posters_);
    fields.Read("count", count_);
    fields.Read("dial", dial_);
}

void SdkInterlude::ShowPoster(int number) const {
    // Wraps round: with 3 posters, number 4 shows child 1. The template needs at least one poster,
    // or the remainder has no meaning.
    posters_->Child(number % posters_->ChildCount())->Show();
}

void SdkInterlude::OnCreate() {
    // The override hides the base method, so without this call the game would not pause.
    SdkWindow::OnCreate();
    ShowCountdown();
}

void SdkInterlude::Update() {
    // The game's clock stands still, so it counts frames.
    watched_ += kTick;
    if (HasReached(watched_, length_)) return Accept();
    ShowCountdown();
}

void SdkInterlude::ShowCountdown() const {
    const Seconds left = length_ - watched_;
    // Rounded up: with 3.75 of 5 seconds left the text is 4 and the dial stands at 0.75.
    count_->SetText(std::to_string(std::lround(std::ceil(left.count()))));
    dial_->fillAmount = static_cast<float>(left / length_);
}

}  // namespace Kestrune
