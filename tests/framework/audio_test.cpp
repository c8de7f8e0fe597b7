/*
 * Plays sounds through the audio manager on simulated speakers, then checks which files sound, how
 * many plays were started and how many voices exist. The clip lengths set in the fixture, 1 and 5
 * seconds, decide which voices are free after each wait.
 */
#include "framework/core/audio_manager.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

struct AudioTest : FrameworkTest {
    AudioTest() {
        files.PutSound("knock.ogg", 1s);
        files.PutSound("wind.ogg", 5s);
    }

    static AudioManager& Audio() { return AudioManager::instance(); }
    auto VoiceCount() { return Root().GetAllInChildren<AudioSource>().size(); }
};

TEST_F(AudioTest, VoicesAreAddedOnlyWhenAllAreBusyAndNeverForAMissingClip) {
    for (int i = 0; i < 3; ++i) Audio().PlayAudio("knock");
    Audio().PlayAudio("missing");
    Audio().PlayAudio2(nullptr);
    Audio().PlayBgAudio("missing", false);
    Audio().PlayBgAudio("wind", false);
    // Three knocks and the wind; the missing clips and the null one take no voice.
    EXPECT_EQ(VoiceCount(), 4U);
    Audio().PlayAudio("knock");
    EXPECT_EQ(VoiceCount(), 5U);

    Wait(1.1s);
    EXPECT_THAT(speakers.Sounding(), ElementsAre("wind.ogg"));
    for (int i = 0; i < 4; ++i) Audio().PlayAudio("knock");
    EXPECT_EQ(VoiceCount(), 5U);
}

TEST_F(AudioTest, EachOfACountedPlayWaitsForItsDelay) {
    Audio().PlayAudio("knock", 2, 0.5s);
    // The waits add up to 0.4, 0.6, 1.9, 2.1 and 7.1. The first play starts at 0.5 and lasts 1,
    // and the second waits another 0.5, so it starts at 2.0.
    for (const auto& [wait, plays] : {std::pair{0.4s, 0U}, {0.2s, 1U}, {1.3s, 1U}, {0.2s, 2U}, {5.0s, 2U}}) {
        Wait(wait);
        EXPECT_EQ(speakers.played.size(), plays);
    }
}

TEST_F(AudioTest, AStoppedEffectDoesNotDisturbTheNextOnItsVoice) {
    for (int i = 0; i < 3; ++i) Audio().PlayAudio("knock");
    Audio().StopAudio();
    Audio().PlayAudio("wind", AudioManager::kEndless);
    // Ten seconds outlast both the stopped knocks and one pass of the wind. Repeats of an endless
    // clip do not count as plays, hence 3 + 1.
    Wait(10s);
    EXPECT_EQ(speakers.played.size(), 4U);
    EXPECT_THAT(speakers.Sounding(), ElementsAre("wind.ogg"));
}

TEST_F(AudioTest, SingleMusicReplacesAllAndTheSwitchPausesIt) {
    Audio().PlayBgAudio("wind");
    Audio().PlayBgAudio("knock", false);
    EXPECT_THAT(speakers.Sounding(), ElementsAre("wind.ogg", "knock.ogg"));
    Audio().PlayBgAudio("wind");
    EXPECT_EQ(speakers.played.size(), 3U);

    Audio().SetMusic(false);
    Audio().PlayBgAudio("knock");
    EXPECT_THAT(speakers.Sounding(), IsEmpty());
    Audio().SetMusic(true);
    // The knock asked for while music was off is not taken up; the paused wind goes on.
    EXPECT_THAT(speakers.Sounding(), ElementsAre("wind.ogg"));
}

TEST_F(AudioTest, SoundOffRefusesNewEffectsAndIsStoredAsOne) {
    Audio().PlayAudio("wind");
    Audio().SetSound(false);
    Audio().PlayAudio("wind");
    Audio().PlayAudio2(Audio().GetAudioClip("knock"));
    // PlayAudio heeds the switch, PlayAudio2 does not, and the wind already sounding is left
    // alone.
    EXPECT_THAT(speakers.Sounding(), ElementsAre("wind.ogg", "knock.ogg"));

    Restart();
    EXPECT_EQ(preferences.GetInt("Sound"), 1);
    EXPECT_FALSE(Audio().Sound());
    EXPECT_TRUE(Audio().Music());
}

TEST_F(AudioTest, AClipFromTheLoaderPlaysOrIsReported) {
    Audio().PlayAudioByLoader("missing");
    Audio().PlayAudioByLoader("knock");
    Tick(2);
    EXPECT_THAT(log.TakeErrors(), testing::Contains("音频加载失败=>missing"));
    EXPECT_THAT(speakers.Sounding(), ElementsAre("knock.ogg"));
}

}  // namespace
}  // namespace Kestrune
