// Keyed animation of nodes: a shake, a pulse, a flicker.
//
// Positions and rotations are offsets from, and scales factors of, what the node had when the clip began.
#pragma once

#include <string_view>

#include "engine/anim/keyframes.h"
#include "engine/scene/component.h"

namespace Engine {

class ClipPlayer final : public Component {
public:
    double speed = 1;

    /// From the start. Throws for an unknown name.
    void Play(std::string_view name);
    /// The default clip.
    void Play() { Play(defaultClip_); }
    /// Leaves the nodes as they are.
    void Stop() { playing_ = nullptr; }
    /// Puts the nodes back as they were before the clip.
    void Rewind();
    /// Overrides every clip's own `loop`, the playing one's included.
    void SetLooping(bool loop) { loop_ = loop; }
    bool IsPlaying() const { return playing_ != nullptr; }
    Seconds Length(std::string_view name) const { return Named(name).length; }

    /// Runs when a clip reaches its end.
    Signal<> completed;

    void Load(Fields& fields) override;

private:
    /// A curve and the node that it moves.
    struct Binding {
        Binding(const Curve& keyed, Node& target);
        void Apply(float value);

        const Curve* curve;
        Ref<Node> node;
        Vec2 baseScale;
        /// The value that puts the node back as it was.
        float rest = 0;
        float applied = 0;
    };

    void Show(Seconds time);
    void OnEnable() override;
    void Update() override;
    const Animation& Named(std::string_view name) const;

    std::vector<Animation> clips_;
    std::string defaultClip_;
    bool autoPlay_ = true;
    /// Plays on while the game is paused.
    bool unscaled_ = false;
    std::optional<bool> loop_;
    const Animation* playing_ = nullptr;
    Seconds time_{};
    std::vector<Binding> bindings_;
};

}  // namespace Engine
