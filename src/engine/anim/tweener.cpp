/*
 * Advances the tweens by the frame's time and turns each one's elapsed time into a round and a
 * place in it. Step drives the tweens that stand alone; a sequence passes its time on to its parts
 * through Seek and Show.
 */
#include "engine/anim/tweener.h"

#include "engine/scene/runtime.h"

namespace Engine {

void TweenState::Seek(Seconds time) {
    if (!IsRunning() || !HasReached(time, delay)) return;
    // Runs once, after the delay, and survives Rearm, so later rounds reuse the first start value.
    if (begin && !step) step = begin();

    const bool ends = length <= Seconds{} || (loops != Tween::kForever && HasReached(time, TotalLength()));
    const int newRound = ends ? std::max(loops, 1) - 1 : static_cast<int>((time - delay) / length);
    // Plays skipped rounds of a sequence to their end, so that its parts complete in each.
    for (; round < newRound && !parts.empty(); ++round) {
        Show(length);
        Rearm();
    }
    round = newRound;
    // With delay 1 and length 2, time 6.5 is round 2, 1.5 in. The end shows the full length,
    // however late the frame.
    const Seconds inRound = ends ? length : time - delay - length * round;
    const bool backwards = loop == Tween::Loop::Yoyo && round % 2 == 1 && parts.empty();
    Show(backwards ? length - inRound : inRound);

    // The step may have killed the tween, which must then not complete.
    if (!ends || !IsRunning()) return;
    finished = true;
    completion();
}

void TweenState::Show(Seconds timeInRound) {
    if (step) step(Evaluate(ease, length > Seconds{} ? static_cast<float>(timeInRound / length) : 1));
    // Parts that are not due get a negative time, which Seek ignores.
    for (std::size_t i = 0; i < parts.size() && IsRunning(); ++i)
        parts[i].tween->Seek(timeInRound - parts[i].start);
}

void TweenState::Rearm() {
    for (const Part& part : parts) {
        part.tween->finished = false;
        part.tween->round = 0;
        part.tween->Rearm();
    }
}

Tweener& Tweener::Current() {
    return Runtime::Current().Service<Tweener>();
}

std::shared_ptr<TweenState> Tweener::Add(const Object& target, Seconds length) {
    auto state = std::make_shared<TweenState>();
    state->target = target;
    state->length = length;
    state->madeInFrame = Runtime::Current().Frame();
    return tweens_.emplace_back(std::move(state));
}

void Tweener::Step() {
    const Runtime& run = Runtime::Current();
    // Walks by index because a step may add tweens and move the vector's storage; those wait for
    // the next frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenState& tween = *tweens_[i];
        if (tween.inSequence || tween.paused || tween.madeInFrame == run.Frame()) continue;
        tween.elapsed += tween.unscaled ? kTick : run.DeltaTime();
        try {
            tween.Seek(tween.elapsed);
        } catch (const std::exception& exception) {
            tween.killed = true;
            ReportException(tween.target.Get(), exception);
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->inSequence || !tween->IsRunning(); });
}

}  // namespace Engine
