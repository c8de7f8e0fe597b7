// The player's hand: gestures as the raw pointer events of one frame after another.
#pragma once

#include "drive/headless_game.h"

namespace Kestrune::Drive {

class Hand {
public:
    explicit Hand(HeadlessGame& game) : game_(game) {}

    void Wait(Engine::Seconds length);
    /// With a length of 0 the pointer goes down and up in one frame.
    void Hold(Engine::Vec2 point, Engine::Seconds length);
    void Drag(Engine::Vec2 from, Engine::Vec2 to, Engine::Seconds length);
    /// Steers until the node's anchored position is `goal`, or the game takes the node away. Throws if it
    /// stops short.
    void DragUntil(Engine::Vec2 from, const Engine::Ref<Engine::Node>& node, Engine::Vec2 goal,
                   Engine::Seconds length);
    /// Anticlockwise.
    void Circle(Engine::Vec2 from, Engine::Vec2 centre, float degrees);
    /// A notch a frame.
    void Wheel(Engine::Vec2 point, int notches);
    /// Posts the event and lets a frame pass.
    void Send(Engine::InputEvent event);

private:
    void Press(Engine::Vec2 point);
    /// No further than the edge of the screen.
    void MoveTo(Engine::Vec2 point);
    void Release();

    HeadlessGame& game_;
    Engine::Vec2 position_;
};

}  // namespace Kestrune::Drive
