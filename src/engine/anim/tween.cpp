/*
 * Builds tweens and sequences as handles that share a TweenState with the Tweener, which does the
 * stepping. Each one is made through Wait; Start adds what moves a value, and a Sequence adds
 * parts and grows its length to hold them. Setters change the shared state and return a handle to
 * it, so calls can be chained.
 */
#include "engine/anim/tween.h"

#include "engine/anim/tweener.h"

namespace Engine {
namespace {

// A wait has no `begin` and moves nothing itself. Parts are searched too, since the Tweener drops
// them from its own list.
bool Moves(const TweenState& tween, const Object& target) {
    if (!tween.IsRunning()) return false;
    if (tween.target == &target && tween.begin) return true;
    return std::ranges::any_of(tween.parts, [&](const auto& part) { return Moves(*part.tween, target); });
}

}  // namespace

Tween Tween::Start(const Object& target, Seconds length, std::function<Step()> begin) {
    Tween tween = Wait(target, length);
    tween.state_->begin = std::move(begin);
    return tween;
}

Tween Tween::Wait(const Object& owner, Seconds length) {
    return Tween{Tweener::Current().Add(owner, length)};
}

void Tween::KillAllOf(const Object& target) {
    // Only marks them, so the list stays intact if this is called while the Tweener walks it.
    for (const auto& tween : Tweener::Current().All()) tween->killed |= tween->target == &target;
}

bool Tween::IsAnyOf(const Object& target) {
    return std::ranges::any_of(Tweener::Current().All(),
                               [&](const auto& tween) { return Moves(*tween, target); });
}

Tween Tween::SetEase(Ease ease) const {
    if (state_) state_->ease = ease;
    return *this;
}

Tween Tween::SetDelay(Seconds delay) const {
    if (state_) state_->delay = delay;
    return *this;
}

Tween Tween::SetLoops(int count, Loop loop) const {
    if (state_) {
        state_->loops = count;
        state_->loop = loop;
    }
    return *this;
}

Tween Tween::IgnoreTimeScale() const {
    if (state_) state_->unscaled = true;
    return *this;
}

Tween Tween::Then(Callback<> completion) const {
    if (state_) state_->completion = std::move(completion);
    return *this;
}

bool Tween::IsRunning() const {
    return state_ && state_->IsRunning();
}

void Tween::Pause() const {
    if (state_) state_->paused = true;
}

void Tween::Resume() const {
    if (state_) state_->paused = false;
}

void Tween::Kill() const {
    if (state_) state_->killed = true;
}

Sequence::Sequence(const Object& owner) : Tween(Wait(owner, {})) {}

Sequence Sequence::Append(const Tween& tween) const {
    // After parts of 1 and 2 seconds that start together at 0, the next starts at 2.
    state_->lastPartStart = state_->length;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    if (!tween.state_) return *this;
    // From here the sequence steps the tween and keeps it alive. Set its delay and loops first, as
    // its length is read now; an endless one counts as one round.
    tween.state_->inSequence = true;
    state_->parts.push_back({state_->lastPartStart, tween.state_});
    state_->length = std::max(state_->length, state_->lastPartStart + tween.state_->TotalLength());
    return *this;
}

Sequence Sequence::AppendInterval(Seconds length) const {
    return Append(Wait(*state_->target, length));
}

Sequence Sequence::AppendPaused(std::initializer_list<Tween> tweens, Seconds pause) const {
    for (const Tween& tween : tweens) {
        // Three tweens of 1 second with a pause of 0.5 start at 0, 1.5 and 3.
        if (&tween != tweens.begin()) AppendInterval(pause);
        Append(tween);
    }
    return *this;
}

Sequence Sequence::AppendCallback(Callback<> callback) const {
    return Append(Wait(*state_->target, {}).Then(std::move(callback)));
}

}  // namespace Engine
