// Values that change over time.
//
// A tween starts by itself, takes its first step in the next frame and reads its start value then. It runs
// whether or not its target is active, takes its full time even when it has nowhere to go, and ends with its
// target. Of two on one property, the later writes last.
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/ease.h"
#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace Engine {

struct TweenState;

/// A handle. An empty or finished one ignores every call.
class Tween {
public:
    enum class Loop { Restart, Yoyo };
    static constexpr int kForever = -1;

    /// Takes the eased progress.
    using Step = std::function<void(float)>;

    Tween() = default;
    /// The general form: `begin` runs when the tween starts, and returns what moves the value.
    static Tween Start(const Object& target, Seconds length, std::function<Step()> begin);
    /// Moves a `float`, `Vec2` or `Color` from what `get` gives to `end`.
    template <class Get, class Set>
    static Tween To(const Object& target, Get get, Set set, std::invoke_result_t<Get> end, Seconds length) {
        return Start(target, length, [get = std::move(get), set = std::move(set), end]() -> Step {
            return [set, end, start = get()](float t) { set(Lerp(start, end, t)); };
        });
    }
    /// Moves nothing: a timer that, unlike a delayed call, only its owner's destruction cancels.
    static Tween Wait(const Object& owner, Seconds length);
    static void KillAllOf(const Object& target);
    static bool IsAnyOf(const Object& target);

    /// `OutQuad` unless set.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(Seconds delay) const;
    /// How many times it plays in all.
    Tween SetLoops(int count, Loop loop = Loop::Restart) const;
    /// Keeps it going while the game is paused.
    Tween IgnoreTimeScale() const;
    /// Replaces the completion, which does not run if the tween is killed.
    Tween Then(Callback<> completion) const;
    template <class Owner, class Function>
    Tween Then(const Owner& owner, Function function) const {
        return Then({owner, std::move(function)});
    }

    bool IsRunning() const;
    void Pause() const;
    void Resume() const;
    /// Stops it where it is.
    void Kill() const;

protected:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    std::shared_ptr<TweenState> state_;

private:
    friend class Sequence;
};

/// Tweens, waits and calls on one time line. Build it in the frame in which its tweens were made.
class Sequence : public Tween {
public:
    explicit Sequence(const Object& owner);

    Sequence Append(const Tween& tween) const;
    /// Starts together with the last one appended.
    Sequence Join(const Tween& tween) const;
    Sequence AppendInterval(Seconds length) const;
    /// Each in turn, and after each but the last a wait of `pause`: a move that is followed by a wait
    /// finishes before the wait begins.
    Sequence AppendPaused(std::initializer_list<Tween> tweens, Seconds pause) const;
    Sequence AppendCallback(Callback<> callback) const;
};

}  // namespace Engine
