// Steps the running tweens once a frame. Private to the engine.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/tween.h"

namespace Engine {

struct TweenState {
    struct Part {
        Seconds start;
        std::shared_ptr<TweenState> tween;
    };

    Ref<const Object> target;
    Seconds length{};
    std::function<Tween::Step()> begin;
    /// What a sequence is made of.
    std::vector<Part> parts;
    Seconds lastPartStart{};

    Ease ease = Ease::OutQuad;
    Seconds delay{};
    int loops = 1;
    Tween::Loop loop = Tween::Loop::Restart;
    Callback<> completion;

    Tween::Step step;
    Seconds elapsed{};
    int round = 0;
    std::int64_t madeInFrame = 0;
    bool inSequence = false;
    bool unscaled = false;
    bool paused = false;
    bool finished = false;
    bool killed = false;

    bool IsRunning() const { return !finished && !killed && target; }
    Seconds TotalLength() const { return delay + length * std::max(loops, 1); }
    /// Shows the state `time` after the tween was started, and completes it if that is its end.
    void Seek(Seconds time);

private:
    void Show(Seconds timeInRound);
    void Rearm();
};

class Tweener {
public:
    static Tweener& Current();

    std::shared_ptr<TweenState> Add(const Object& target, Seconds length);
    void Step();
    const std::vector<std::shared_ptr<TweenState>>& All() const { return tweens_; }

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace Engine
