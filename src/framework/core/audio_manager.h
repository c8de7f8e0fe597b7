// Music and sound effects, on voices that are reused and grow in number only when all are busy.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/audio_source.h"
#include "framework/core/singleton.h"

namespace Kestrune {

using AudioClipHandle = Engine::Handle<Engine::AudioClip>;

/// One voice.
class AudioMono final : public Engine::Object {
public:
    AudioMono();

    /// Playing, paused or waiting to play.
    bool IsUse() const { return isUse_; }
    /// Plays `loopNum` times, each after `delay`; with 0 or less, until stopped.
    void Play(AudioClipHandle clip, int loopNum, Engine::Seconds delay);
    void Pause();
    void UnPause();
    void Stop();

private:
    void PlayOnce();
    void PlayComplete();

    bool isUse_ = false;
    int loopNum_ = 0;
    Engine::Seconds delay_{};
    Engine::Ref<Engine::AudioSource> source_;
};

/// An absent clip plays nothing and takes no voice.
class AudioManager final : public Singleton<AudioManager> {
public:
    /// As `loopNum`: until stopped.
    static constexpr int kEndless = 0;

    AudioManager();

    bool Music() const { return music_.IsOn(); }
    /// Off pauses the music, on resumes it.
    void SetMusic(bool on);
    bool Sound() const { return sound_.IsOn(); }
    /// Effects already playing go on.
    void SetSound(bool on) { sound_.Set(on); }

    /// Loops. With `isSingle` it replaces all music, otherwise it joins it. Ignored while music is off.
    void PlayBgAudio(std::string_view path, bool isSingle = true);
    void PlayBgAudio(const AudioClipHandle& clip, bool isSingle = true);
    void PauseBgAudio(bool boo);
    void StopBgAudio();

    /// Ignored while sound is off.
    void PlayAudio(std::string_view path, int loopNum = 1, Engine::Seconds delay = {});
    void PlayAudio(const AudioClipHandle& clip, int loopNum = 1, Engine::Seconds delay = {});
    /// Whatever the sound switch says.
    void PlayAudio2(const AudioClipHandle& clip, int loopNum = 1, Engine::Seconds delay = {});
    /// With the clip from the asset loader.
    void PlayAudioByLoader(std::string_view path, int loopNum = 1, Engine::Seconds delay = {});
    void StopAudio();

    /// Cached for the run; null when there is none.
    AudioClipHandle GetAudioClip(std::string_view path);

private:
    /// A preference in which 0, and so also a missing key, means on.
    class Switch {
    public:
        explicit Switch(std::string_view key) : key_(key) {}
        bool IsOn() const;
        void Set(bool on);

    private:
        std::string_view key_;
        mutable std::optional<bool> on_;
    };

    AudioMono& GetAudioMono();
    AudioMono& IdleMusicVoice();

    Switch music_{"Music"};
    Switch sound_{"Sound"};
    std::deque<AudioMono> effectVoices_;
    std::size_t nextEffectVoice_ = 0;
    std::deque<AudioMono> musicVoices_;
    std::map<std::string, AudioClipHandle, std::less<>> clips_;
};

}  // namespace Kestrune
