/*
 * Plays keyed curves on a node and those below it. Load reads the clips, Play binds each curve of
 * one clip to its node, and Update advances the time and applies the curves' values through Show.
 * A binding remembers what it needs to put its node back, which Rewind does. Bindings and the
 * playing clip point into the loaded clips, so that list must not change during play.
 */
#include "engine/anim/clip_player.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

/// The alpha of the node's group, or else of its graphic; null if it has neither.
float* AlphaOf(const Node& node) {
    if (auto* group = node.Peek<CanvasGroup>()) return &group->alpha;
    if (auto* graphic = node.Peek<Graphic>()) return &graphic->color.a;
    return nullptr;
}

}  // namespace

// Play is overloaded, so the cast picks the one without arguments.
REGISTER_COMPONENT(ClipPlayer).Method("Play", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Play));

// Takes the node's present state as the state to return to, so it must run before the clip has
// changed anything. Offsets keep a rest of 0 and scale factors get 1, while alpha and activity are
// read from the node.
ClipPlayer::Binding::Binding(const Curve& keyed, Node& target)
    : curve(&keyed), node(target), baseScale(target.scale) {
    switch (curve->channel) {
        case Channel::Scale:
        case Channel::ScaleX:
        case Channel::ScaleY: rest = 1; break;
        case Channel::Alpha:
            if (AlphaOf(target) == nullptr) throw Error("'{}' has nothing to fade", target.Path());
            rest = *AlphaOf(target);
            break;
        case Channel::Active: rest = target.IsActiveSelf() ? 1 : 0; break;
        default: break;
    }
}

// For offsets, values of 3 and then 5 add 3 and then 2, and a final 0 takes the 5 away, leaving
// whatever else moved the node. Scale, alpha and activity are set outright, so they overwrite
// changes made elsewhere.
void ClipPlayer::Binding::Apply(float value) {
    if (!node) return;
    // Offsets are added as changes, so that a clip can shake what a tween or a drag is moving.
    const float change = value - std::exchange(applied, value);
    switch (curve->channel) {
        case Channel::X: node->anchoredPosition.x += change; break;
        case Channel::Y: node->anchoredPosition.y += change; break;
        case Channel::Rotate: node->rotation += change; break;
        case Channel::Scale: node->scale = baseScale * value; break;
        case Channel::ScaleX: node->scale.x = baseScale.x * value; break;
        case Channel::ScaleY: node->scale.y = baseScale.y * value; break;
        case Channel::Alpha:
            if (float* alpha = AlphaOf(*node)) *alpha = value;
            break;
        case Channel::Active: node->SetActive(value > 0.5F); break;
    }
}

void ClipPlayer::Load(Fields& fields) {
    clips_ =
        ReadAnimations(fields.Take("clips"), [this](const auto& path) { return !!GetNode().Find(path); });
    const Data first = fields.Take("play");
    // Naming a clip to play turns automatic play on, unless an explicit autoPlay says otherwise.
    autoPlay_ = !first.IsNull();
    fields.Read("autoPlay", autoPlay_);
    fields.Read("unscaled", unscaled_);
    if (!first.IsNull() && std::ranges::count(clips_, first.AsString(), &Animation::name) == 0) {
        first.Fail("there is no clip '" + first.AsString() + "'");
    }
    // With no clips the default name stays empty, which OnEnable checks before it plays.
    if (!clips_.empty()) defaultClip_ = first.IsNull() ? clips_.front().name : first.AsString();
}

const Animation& ClipPlayer::Named(std::string_view name) const {
    const auto found = std::ranges::find(clips_, name, &Animation::name);
    if (found == clips_.end()) throw Error("'{}' has no clip '{}'", GetNode().Path(), name);
    return *found;
}

void ClipPlayer::OnEnable() {
    if (autoPlay_ && !defaultClip_.empty()) Play();
}

void ClipPlayer::Play(std::string_view name) {
    // Looked up first, so an unknown name throws before the current clip is disturbed. The rewind
    // must then precede the new bindings, or they would record a half-played pose as the one to
    // restore.
    const Animation& clip = Named(name);
    Rewind();
    for (const Curve& curve : clip.curves) bindings_.emplace_back(curve, *GetNode().Child(curve.target));
    playing_ = &clip;
    time_ = {};
    Show(time_);
}

void ClipPlayer::Rewind() {
    Stop();
    // The list is emptied before any value is applied, so a hook that starts another clip does not
    // alter the list being walked.
    for (Binding& binding : std::exchange(bindings_, {})) binding.Apply(binding.rest);
}

// The loop therefore goes by index and reads the size afresh, since a new clip replaces the
// bindings and would invalidate iterators.
void ClipPlayer::Show(Seconds time) {
    // Activating a node runs hooks, which may start another clip.
    for (std::size_t i = 0; i < bindings_.size(); ++i) bindings_[i].Apply(bindings_[i].curve->At(time));
}

void ClipPlayer::Update() {
    if (playing_ == nullptr) return;
    time_ += (unscaled_ ? kTick : DeltaTime()) * speed;
    const bool reachedEnd = HasReached(time_, playing_->length);
    if (reachedEnd && loop_.value_or(playing_->loop)) {
        // Subtracting keeps the overshoot: with a length of 1 s, a time of 1.01 s becomes 0.01 s
        // and the rhythm holds.
        time_ -= playing_->length;
    } else if (reachedEnd) {
        // Stopping comes before the last values and the signal, so a clip started by either is not
        // stopped again. The signal also runs at the end of each loop.
        Stop();
    }
    Show(time_);
    if (reachedEnd) completed();
}

}  // namespace Engine
