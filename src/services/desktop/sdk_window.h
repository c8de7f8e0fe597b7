// The windows that the desktop SDK opens over the game.
//
// Invariant: for as long as one exists the game is paused, and input works even if the game has blocked it: a
// paused game would never lift its block. The template must cover the screen, so that nothing else is hit.
#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Kestrune {

class SdkWindow : public Engine::Component {
public:
    enum class Outcome { Accepted, Dismissed };

    /// Runs once the window is gone and the game goes on.
    Engine::Callback<Outcome> onClosed;

    void Accept() { Close(Outcome::Accepted); }
    void Dismiss() { Close(Outcome::Dismissed); }

protected:
    void OnCreate() override;

private:
    void OnDestroy() override;
    void Close(Outcome outcome);

    double gameTimeScale_ = 1;
    bool isClosing_ = false;
};

/// A poster and a countdown. Watched to the end, it accepts itself.
class SdkInterlude final : public SdkWindow {
public:
    /// Counts round the posters that the template has.
    void ShowPoster(int number) const;

    void Load(Engine::Fields& fields) override;

private:
    void OnCreate() override;
    void Update() override;
    void ShowCountdown() const;

    Engine::Seconds length_{};
    Engine::Seconds watched_{};
    Engine::Ref<Engine::Node> posters_;
    Engine::Ref<Engine::Text> count_;
    Engine::Ref<Engine::Image> dial_;
};

}  // namespace Kestrune
