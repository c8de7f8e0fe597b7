// Sprites on keyed bones: figures, doors, flames, frights.
//
// Invariants: a rig pauses while inactive or disabled and keeps its completions. A completion belongs to one
// play: it is dropped when that play is replaced, and may start the next. A finished play holds its last
// pose.
#pragma once

#include <deque>
#include <map>
#include <string_view>

#include "engine/anim/keyframes.h"
#include "engine/scene/assets.h"
#include "engine/ui/graphic.h"

namespace Engine {

enum class Playback { Once, Loop };

/// One play of one animation.
class RigPlay final : public Object {
public:
    RigPlay(const Animation& animation, Playback playback)
        : loop(playback == Playback::Loop), endTime(animation.length), animation_(&animation) {}

    bool loop;
    /// 0 freezes it.
    double timeScale = 1;
    Seconds time{};
    /// Where it ends or starts over.
    Seconds endTime;

    const std::string& Name() const { return animation_->name; }
    /// Adds a step for when it reaches its end; a looping play does so every time round.
    template <class Owner, class Function>
    Ref<RigPlay> Then(const Owner& owner, Function function) {
        completed_.Add(owner, std::move(function));
        return this;
    }

private:
    friend class Rig;
    Seconds PoseTime() const;

    const Animation* animation_;
    Signal<> completed_;
    bool finished_ = false;
    /// For a queued play: how long after the start of the one before it.
    Seconds delay_{};
};

class Rig final : public Graphic {
public:
    double timeScale = 1;

    /// Replaces what plays or waits on the track, from the first frame. Throws for an unknown name. Higher
    /// tracks are applied over lower ones.
    Ref<RigPlay> Play(std::string_view name, Playback playback = Playback::Once, int track = 0);
    Ref<RigPlay> Loop(std::string_view name, int track = 0) { return Play(name, Playback::Loop, track); }
    /// Plays `delay` after the start of the play before it, or with no delay when that one next ends.
    Ref<RigPlay> Queue(std::string_view name, Playback playback, Seconds delay = {}, int track = 0);
    /// Empty when nothing is on the track.
    Ref<RigPlay> Current(int track = 0) const;
    /// The bones stay as they are.
    void ClearTrack(int track);
    void ClearTracks();
    void SetToSetupPose();
    Seconds Length(std::string_view name) const { return Named(name).length; }
    bool Has(std::string_view name) const;

    void Load(Fields& fields) override;
    std::optional<Rect> DrawnBounds() const override;
    void SetDrawnPivot(Vec2 point) override { drawnPivot_ = point; }
    void Draw(DrawList& out, const Rect& rect, float pixelsPerUnit) override;
    void AddPictures(std::vector<std::shared_ptr<const Texture>>& out) const override;

private:
    struct Pose {
        Vec2 offset;
        float rotation = 0;
        Vec2 scale{1, 1};
        float alpha = 1;

        void Set(Channel channel, float value);
    };
    struct Bone {
        std::string name;
        int parent = -1;
        Handle<Sprite> sprite;
        /// From the sprite's drawn place to where this rig wants it.
        Vec2 shift;
        Vec2 hinge;
        Pose setup;
    };
    using Track = std::deque<std::unique_ptr<RigPlay>>;

    void Update() override;
    void Advance(int track, Seconds step);
    void LoadBones(const Data& bones, Fields& fields);
    int BoneIndex(std::string_view name) const;
    const Animation& Named(std::string_view name) const;
    std::vector<Pose> CurrentPoses() const;

    std::vector<Bone> bones_;
    std::vector<Animation> animations_;
    std::map<int, Track> tracks_;
    /// What cleared tracks left behind; empty for the setup pose.
    std::vector<Pose> heldPoses_;
    Vec2 drawnPivot_;
};

}  // namespace Engine
