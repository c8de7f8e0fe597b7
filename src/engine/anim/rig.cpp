/*
 * Loads a tree of bones and its named animations, plays them on numbered tracks and draws the
 * bones' sprites. Play and Queue put plays on a track, Update moves the front one of each track
 * forward and runs its completions, and Draw works out the poses afresh from the tracks. Poses
 * start from the held ones, or from the setup pose when none are held, and the tracks then write
 * over them in ascending order. Bones must be loaded before animations, whose targets are looked
 * up among them.
 */
#include "engine/anim/rig.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Engine {

REGISTER_COMPONENT(Rig);

// A loop wraps, so time 2.5 with an end of 1 shows 0.5; a single play stops at its end. An end of
// zero takes the first branch too, as fmod has no remainder to give for it.
Seconds RigPlay::PoseTime() const {
    if (!loop || endTime <= Seconds{}) return std::min(time, endTime);
    return Seconds{std::fmod(time.count(), endTime.count())};
}

void Rig::Pose::Set(Channel channel, float value) {
    switch (channel) {
        case Channel::X: offset.x = value; break;
        case Channel::Y: offset.y = value; break;
        case Channel::Rotate: rotation = value; break;
        // Writes both axes, so among curves for one bone a later ScaleX or ScaleY still changes
        // its own axis.
        case Channel::Scale: scale = {value, value}; break;
        case Channel::ScaleX: scale.x = value; break;
        case Channel::ScaleY: scale.y = value; break;
        case Channel::Alpha:
        case Channel::Active: alpha = value; break;
    }
}

void Rig::Load(Fields& fields) {
    Graphic::Load(fields);
    LoadBones(fields.Take("bones"), fields);
    animations_ =
        ReadAnimations(fields.Take("animations"), [this](const auto& name) { return BoneIndex(name) >= 0; });

    if (const Data speed = fields.Take("timeScale"); !speed.IsNull()) timeScale = speed.AsFloat();

    bool loop = true;
    fields.Read("loop", loop);
    if (const Data first = fields.Take("play"); !first.IsNull()) {
        // Checked before Play so that an unknown name is reported through the data value that
        // holds it.
        if (std::ranges::count(animations_, first.AsString(), &Animation::name) == 0)
            first.Fail("there is no animation '" + first.AsString() + "'");
        Play(first.AsString(), loop ? Playback::Loop : Playback::Once);
    }
}

void Rig::LoadBones(const Data& bones, Fields& fields) {
    // A plain list of pictures is a bone for each.
    Data::Map entries = bones.IsMap() ? bones.Entries() : Data::Map{};
    for (const Data& name : bones.IsMap() ? Data::List{} : bones.Items())
        entries.emplace_back(name.AsString(), name.With(Data::Map{}));

    // The root is always bone 0, listed or not, and the other bones hang from it until their entry
    // names a parent. All names are entered before any body is read, so a parent may be listed
    // after its child.
    bones_.assign(1, Bone{.name = "root"});
    for (const auto& [name, body] : entries) {
        if (name != "root") bones_.push_back({.name = name, .parent = 0});
    }
    for (const auto& [name, body] : entries) {
        body.AllowOnly({"art", "parent", "hinge", "place", "x", "y", "rotate", "scale", "alpha"});
        Bone& bone = bones_[static_cast<std::size_t>(BoneIndex(name))];
        // Without "art" a bone shows the picture of its own name, but the root shows none.
        const Data art = body["art"].IsNull() ? body.With(name == "root" ? "none" : name) : body["art"];
        if (art.AsString() != "none") {
            fields.Convert(art, bone.sprite);
            if (!body["place"].IsNull()) bone.shift = fields.SheetPoint(body["place"]) - bone.sprite->drawnAt;
            // A bone with a picture turns about the point the picture is drawn around, after any
            // shift, unless "hinge" says otherwise.
            bone.hinge = bone.sprite->drawnAt + bone.shift;
        }
        if (!body["hinge"].IsNull()) bone.hinge = fields.SheetPoint(body["hinge"]);
        if (const Data parent = body["parent"]; !parent.IsNull()) {
            bone.parent = BoneIndex(parent.AsString());
            if (bone.parent < 0) parent.Fail("there is no bone '" + parent.AsString() + "'");
            // Walks up from the new parent to refuse a circle, since Draw follows parents until it
            // meets -1. If a hangs from b and b then asks for a, the walk goes a, b and fails.
            for (int above = bone.parent; above >= 0;
                 above = bones_[static_cast<std::size_t>(above)].parent) {
                if (above == BoneIndex(name)) parent.Fail("'" + name + "' hangs from itself");
            }
        }
        const auto number = [&body = body](const char* key, float fallback) {
            return body[key].IsNull() ? fallback : body[key].AsFloat();
        };
        bone.setup = {{number("x", 0), number("y", 0)},
                      number("rotate", 0),
                      body["scale"].IsNull() ? Vec2{1, 1} : body["scale"].AsVec2(),
                      number("alpha", 1)};
    }
    // Waits until all sprites and shifts are known, because the default hinge of the root is the
    // centre of everything drawn.
    if (!bones.IsMap() || bones["root"]["hinge"].IsNull())
        bones_.front().hinge = DrawnBounds().value_or(Rect{}).Centre();
}

// Covers the pictures where they are placed, without any pose, so playing an animation does not
// change it. Empty when no bone has a sprite.
std::optional<Rect> Rig::DrawnBounds() const {
    std::optional<Rect> bounds;
    for (const Bone& bone : bones_) {
        if (!bone.sprite) continue;
        const Rect drawn = Rect::Around(bone.sprite->drawnAt + bone.shift, bone.sprite->size);
        bounds = drawn.Union(bounds.value_or(drawn));
    }
    return bounds;
}

int Rig::BoneIndex(std::string_view name) const {
    const auto found = std::ranges::find(bones_, name, &Bone::name);
    return found == bones_.end() ? -1 : static_cast<int>(found - bones_.begin());
}

const Animation& Rig::Named(std::string_view name) const {
    const auto found = std::ranges::find(animations_, name, &Animation::name);
    if (found == animations_.end()) throw Error("the rig '{}' has no animation '{}'", GetNode().Path(), name);
    return *found;
}

bool Rig::Has(std::string_view name) const {
    return std::ranges::find(animations_, name, &Animation::name) != animations_.end();
}

Ref<RigPlay> Rig::Play(std::string_view name, Playback playback, int track) {
    // Named throws before anything is changed, so an unknown name leaves the track playing. The
    // play points into `animations_`, which must not change while plays exist.
    auto play = std::make_unique<RigPlay>(Named(name), playback);
    heldPoses_.clear();
    tracks_[track].clear();
    return *tracks_[track].emplace_back(std::move(play));
}

Ref<RigPlay> Rig::Queue(std::string_view name, Playback playback, Seconds delay, int track) {
    Track& plays = tracks_[track];
    // There is no earlier play to measure from, so the delay is not used.
    if (plays.empty()) return Play(name, playback, track);
    const RigPlay& before = *plays.back();
    // Counts the rounds up to the next end: at time 5 with an end of 2 that is 3, so the new play
    // is due at 6. A negative delay makes it earlier.
    const double rounds = before.loop ? std::floor(before.time / before.endTime) + 1 : 1;
    auto play = std::make_unique<RigPlay>(Named(name), playback);
    play->delay_ = delay > Seconds{} ? delay : before.endTime * rounds + delay;
    return *plays.emplace_back(std::move(play));
}

Ref<RigPlay> Rig::Current(int track) const {
    const auto found = tracks_.find(track);
    return found == tracks_.end() || found->second.empty() ? nullptr : found->second.front().get();
}

void Rig::ClearTrack(int track) {
    // The poses must be taken before the plays that make them are gone.
    heldPoses_ = CurrentPoses();
    tracks_[track].clear();
}

void Rig::ClearTracks() {
    heldPoses_ = CurrentPoses();
    for (auto& [track, plays] : tracks_) plays.clear();
}

void Rig::SetToSetupPose() {
    heldPoses_.clear();
}

void Rig::Update() {
    // Tracks are emptied but never erased, so a completion cannot disturb this walk.
    for (const auto& [track, plays] : tracks_) Advance(track, DeltaTime() * timeScale);
}

void Rig::Advance(int track, Seconds step) {
    const Ref<RigPlay> play = Current(track);
    if (!play) return;
    // The time keeps growing over all rounds; PoseTime does the wrapping.
    const Seconds before = std::exchange(play->time, play->time + step * play->timeScale);
    const bool repeats = play->loop && play->endTime > Seconds{};
    // The tolerance lets a time just short of a round's end count as having reached it. A step
    // that crosses several ends still completes once.
    const auto round = [&](Seconds time) { return std::floor((time + 1e-5s) / play->endTime); };
    if (repeats ? round(play->time) > round(before)
                : !play->finished_ && HasReached(play->time, play->endTime)) {
        // Set before the completions run, because one of them may replace this play and destroy
        // it.
        play->finished_ = !repeats;
        play->completed_();
    }
    Track& plays = tracks_[track];
    // Tested again, as a completion may have emptied the track. The waiting play's delay is
    // measured on the time of the one in front.
    if (play && plays.size() > 1 && HasReached(play->time, plays[1]->delay_)) plays.pop_front();
}

std::vector<Rig::Pose> Rig::CurrentPoses() const {
    std::vector<Pose> poses = heldPoses_;
    // Held poses cover every bone, so this fills in the setup pose only when none are held.
    for (std::size_t i = poses.size(); i < bones_.size(); ++i) poses.push_back(bones_[i].setup);
    for (const auto& [track, plays] : tracks_) {
        if (plays.empty()) continue;
        const RigPlay& play = *plays.front();
        for (const Curve& curve : play.animation_->curves) {
            // A keyed value replaces the one below it rather than adding to it; channels without a
            // curve keep theirs.
            poses[static_cast<std::size_t>(BoneIndex(curve.target))].Set(curve.channel,
                                                                         curve.At(play.PoseTime()));
        }
    }
    return poses;
}

void Rig::AddPictures(std::vector<std::shared_ptr<const Texture>>& out) const {
    for (const Bone& bone : bones_) {
        if (bone.sprite) out.push_back(bone.sprite->texture);
    }
}

void Rig::Draw(DrawList& out, const Rect& /*rect*/, float /*pixelsPerUnit*/) {
    const std::vector<Pose> poses = CurrentPoses();
    for (const Bone& bone : bones_) {
        if (!bone.sprite) continue;
        Affine transform;
        Color tint = color;
        // Goes from the bone up to the root, putting each parent's transform in front and
        // multiplying alpha: 0.5 under 0.5 draws at 0.25.
        for (auto index = &bone - bones_.data(); index >= 0;
             index = bones_[static_cast<std::size_t>(index)].parent) {
            const Vec2 hinge = bones_[static_cast<std::size_t>(index)].hinge;
            const Pose& pose = poses[static_cast<std::size_t>(index)];
            // Moves the hinge to the origin, scales and turns there, then moves it back with the
            // offset added.
            transform = Affine::Of(hinge + pose.offset, pose.rotation, pose.scale) *
                        Affine{.origin = -hinge} * transform;
            tint.a *= pose.alpha;
        }
        if (tint.a <= 0) continue;
        transform.origin -= drawnPivot_;
        out.push_back({.texture = bone.sprite->texture});
        out.back().AddQuad(Rect::Around(bone.sprite->drawnAt + bone.shift, bone.sprite->size), tint,
                           {{0, 0}, {1, 1}}, transform);
    }
}

}  // namespace Engine
