// Plays one clip at a time. It keeps its own time, so it behaves the same with no sound device.
#pragma once

#include "engine/core/platform.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioSource final : public Component {
public:
    Handle<AudioClip> clip;
    /// Read when the clip starts.
    bool loop = false;

    /// From the start, after `delay`. Without a clip it only stops.
    void Play(Seconds delay = {});
    void Stop();
    void Pause();
    void Resume();
    /// Also while it waits for its delay; not while it is paused.
    bool IsPlaying() const { return remaining_.has_value() && !paused_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    void Load(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;
    void Sound();

    float volume_ = 1;
    bool playOnEnable_ = false;
    bool paused_ = false;
    /// Of the delay while there is no voice, then of the clip.
    std::optional<Seconds> remaining_;
    std::optional<Speakers::Voice> voice_;
};

}  // namespace Engine
