/*
 * Plays a generated tone through the mixer and checks its length, its loudness and when its voices
 * end. The fixture makes the tone with the sox program, which must be installed. SDL takes its
 * audio driver from the environment, so each playing test sets that before it creates a Mixer.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/platform/asset_folder.h"
#include "engine/platform/disk.h"
#include "engine/platform/mixer.h"
#include "engine/platform/ogg.h"
#include "support/captured_log.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

using enum Speakers::Repeat;

struct Sound : testing::Test {
    Testing::CapturedLog log;
    Testing::TemporaryFolder folder;
    AssetFolder assets{folder.Path()};

    void SetUp() override {
        const std::string command =
            "sox -n -r 22050 -c 1 '" + folder.Path() + "/tone.ogg' synth 0.2 sine 440 vol 0.5";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    /// Follows the device until only that many voices are left. A minute in which nothing happens is a hang.
    static void PlayUntil(Mixer& mixer, int voiceCount) {
        // Voices are only counted after an Update, and the final check also catches too few being
        // left.
        for (mixer.Update(); mixer.VoiceCount() > voiceCount; mixer.Update()) {
            ASSERT_TRUE(mixer.WaitForChange(60s)) << mixer.VoiceCount() << " voices are stuck";
        }
        EXPECT_EQ(mixer.VoiceCount(), voiceCount);
    }
};

TEST_F(Sound, HasALengthOnlyIfItIsWhole) {
    EXPECT_DOUBLE_EQ(assets.SoundLength("tone.ogg").value().count(), 0.2);
    const std::string bytes = assets.Read("tone.ogg").value();
    // Even one missing byte at the end must leave the sound without a length.
    for (const std::size_t size : {std::size_t{0}, std::size_t{30}, bytes.size() - 1}) {
        EXPECT_FALSE(OggLength(bytes.substr(0, size))) << size;
    }
}

TEST_F(Sound, ReachesTheDeviceAtItsVolumeAndLength) {
    const std::string recording = folder.Path() + "/recording";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        // The inner scope destroys the mixer, and with it the playback, before the recording is
        // read.
        Mixer mixer(assets);
        mixer.Play("tone.ogg", Once, 0.5F);
        PlayUntil(mixer, 0);
    }
    const std::string bytes = SystemDisk().Read(recording);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    bytes.copy(reinterpret_cast<char*>(samples.data()), samples.size() * 2);
    // The tone's peak of 0.5 played at volume 0.5 gives 0.25 of full scale, about 8192.
    EXPECT_NEAR(std::ranges::max(samples) / 32768.0, 0.25, 0.04);
    // Silence around the tone is not counted. At 88200 samples a second, 0.2 seconds make 17640.
    EXPECT_NEAR(std::ranges::count_if(samples, [](int sample) { return sample != 0; }) / 88200.0, 0.2, 0.01);
}

TEST_F(Sound, EndsUnlessItLoopsOrIsPaused) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log.ExpectError("absent.ogg is missing");
    Mixer mixer(assets);
    const auto looping = mixer.Play("tone.ogg", Forever, 1);
    const auto paused = mixer.Play("tone.ogg", Once, 1);
    mixer.Pause(paused);
    // A missing sound must not take up a voice, or this endless one would keep the count from
    // falling to 2.
    mixer.Play("absent.ogg", Forever, 1);
    for (int voice = 0; voice < 20; ++voice) mixer.Play("tone.ogg", Once, 1);
    PlayUntil(mixer, 2);
    mixer.Resume(paused);
    PlayUntil(mixer, 1);
    mixer.Stop(paused);
    mixer.Update();
    EXPECT_EQ(mixer.VoiceCount(), 1);
    mixer.Stop(looping);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(Sound, IsSilentWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    Mixer mixer(assets);
    mixer.Pause(mixer.Play("tone.ogg", Forever, 1));
    mixer.Update();
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_TRUE(log.Has("Playing silently"));
}

}  // namespace
}  // namespace Engine
