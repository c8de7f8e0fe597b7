// Sound on SDL_mixer. With no sound device it plays nothing, which changes no timing.
//
// Files are decoded on other threads, so that starting a long piece of music never holds up a frame; a voice
// is heard from the moment its samples are ready.
#pragma once

#include "engine/core/platform.h"

namespace Engine {

class Mixer final : public Speakers {
public:
    explicit Mixer(const AssetFiles& assets);
    ~Mixer() override;

    /// Once a frame: starts the voices whose samples have arrived, and forgets those that have ended.
    void Update();
    /// Those that are waiting, sounding or paused.
    int VoiceCount() const;
    /// Blocks until a file has been decoded or a voice has fallen silent since the last `Update`, for `limit`
    /// at most; false if nothing did. So a test can follow the device's threads step by step.
    bool WaitForChange(Seconds limit) const;

    Voice Play(const std::string& file, Repeat repeat, float volume) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;

private:
    class Device;
    /// Null without a sound device.
    std::unique_ptr<Device> device_;
};

}  // namespace Engine
