/*
 * Plays clips through two pools of voices, one for music and one for effects, each growing when
 * all its voices are busy. A path is first turned into a cached clip, then the music or sound
 * switch is checked, then an idle voice takes the clip. A voice with a finite count frees itself
 * by timer; an endless one stays in use until it is stopped.
 */
#include "framework/core/audio_manager.h"

#include <algorithm>

#include "framework/core/adr_res_manager.h"
#include "framework/core/local_storage_util.h"
#include "framework/core/timer_manager.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr std::size_t kFirstEffectVoices = 3;

}  // namespace

AudioMono::AudioMono() : source_(CreatePersistent<AudioSource>("AudioItem")) {}

void AudioMono::Play(AudioClipHandle clip, int loopNum, Seconds delay) {
    Stop();
    if (!clip || !source_) return;
    isUse_ = true;
    loopNum_ = loopNum;
    delay_ = delay;
    source_->clip = std::move(clip);
    // An endless sound is looped by the source itself and gets no timer. A counted one is
    // restarted by PlayComplete.
    source_->loop = loopNum <= 0;
    PlayOnce();
}

void AudioMono::PlayOnce() {
    source_->Play(delay_);
    if (loopNum_ <= 0) return;
    // The delay comes before each repeat: a 2 s clip with a delay of 0.5 s and a count of 3
    // restarts every 2.5 s and ends after 7.5 s.
    TimerManager::instance().Register(delay_ + source_->clip->length, this, &AudioMono::PlayComplete);
}

void AudioMono::PlayComplete() {
    --loopNum_ == 0 ? Stop() : PlayOnce();
}

void AudioMono::Pause() {
    if (isUse_) source_->Pause();
}

void AudioMono::UnPause() {
    if (isUse_) source_->Resume();
}

void AudioMono::Stop() {
    // Left running, the timer would cut off or restart whatever this voice plays next.
    TimerManager::instance().UnRegister(Id());
    // Cleared before the source is checked, so the voice counts as idle even when its source has
    // gone.
    isUse_ = false;
    // The source goes first when the run ends.
    if (!source_) return;
    source_->Stop();
    source_->clip = nullptr;
}

bool AudioManager::Switch::IsOn() const {
    // Storage holds the inverse, 0 for on and 1 for off. It is read on first use only; later calls
    // answer from on_.
    if (!on_) on_ = LocalStorageUtil::GetCacheInt(key_) == 0;
    return *on_;
}

void AudioManager::Switch::Set(bool on) {
    on_ = on;
    LocalStorageUtil::SetCacheInt(key_, on ? 0 : 1);
}

AudioManager::AudioManager() : effectVoices_(kFirstEffectVoices), musicVoices_(1) {}

void AudioManager::SetMusic(bool on) {
    music_.Set(on);
    // Paused rather than stopped, so switching music back on resumes the same clips.
    PauseBgAudio(!on);
}

void AudioManager::PlayBgAudio(std::string_view path, bool isSingle) {
    PlayBgAudio(GetAudioClip(path), isSingle);
}

void AudioManager::PlayBgAudio(const AudioClipHandle& clip, bool isSingle) {
    if (!Music()) return;
    if (isSingle) StopBgAudio();
    if (clip) IdleMusicVoice().Play(clip, kEndless, {});
}

void AudioManager::PauseBgAudio(bool boo) {
    // Idle voices are taken from the front and all are stopped together, so the first one answers
    // for the pool.
    if (!musicVoices_.front().IsUse()) return;
    for (AudioMono& voice : musicVoices_) boo ? voice.Pause() : voice.UnPause();
}

void AudioManager::StopBgAudio() {
    for (AudioMono& voice : musicVoices_) voice.Stop();
}

void AudioManager::PlayAudio(std::string_view path, int loopNum, Seconds delay) {
    PlayAudio(GetAudioClip(path), loopNum, delay);
}

void AudioManager::PlayAudio(const AudioClipHandle& clip, int loopNum, Seconds delay) {
    if (Sound()) PlayAudio2(clip, loopNum, delay);
}

void AudioManager::PlayAudio2(const AudioClipHandle& clip, int loopNum, Seconds delay) {
    if (clip) GetAudioMono().Play(clip, loopNum, delay);
}

void AudioManager::PlayAudioByLoader(std::string_view path, int loopNum, Seconds delay) {
    // The sound switch is checked when the clip arrives, not when it is asked for, so switching
    // sound off during the load keeps it silent.
    AdrRes::AdrResManager::LoadAssetAsync<AudioClip>(
        path, {this, [=, this](const AudioClipHandle& clip) { PlayAudio(clip, loopNum, delay); }},
        {this, [key = std::string(path)] { Log::Error("音频加载失败=>{}", key); }});
}

void AudioManager::StopAudio() {
    for (AudioMono& voice : effectVoices_) voice.Stop();
}

AudioClipHandle AudioManager::GetAudioClip(std::string_view path) {
    if (const auto cached = clips_.find(path); cached != clips_.end()) return cached->second;
    return clips_.emplace(path, Runtime::Current().GetAssets().Load<AudioClip>(path)).first->second;
}

AudioMono& AudioManager::GetAudioMono() {
    const std::size_t count = effectVoices_.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        AudioMono& voice = effectVoices_[nextEffectVoice_];
        // Moves on even past a busy voice, so the next search starts after the last one tried;
        // with three voices, 2 is followed by 0.
        nextEffectVoice_ = (nextEffectVoice_ + 1) % count;
        if (!voice.IsUse()) return voice;
    }
    // All are busy, so a voice is added, and the next search starts from the oldest.
    nextEffectVoice_ = 0;
    return effectVoices_.emplace_back();
}

AudioMono& AudioManager::IdleMusicVoice() {
    const auto idle = std::ranges::find(musicVoices_, false, &AudioMono::IsUse);
    return idle == musicVoices_.end() ? musicVoices_.emplace_back() : *idle;
}

}  // namespace Kestrune
