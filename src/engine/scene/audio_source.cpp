/*
 * Drives one voice of the platform's speakers from a countdown of its own. Play sets the countdown
 * to the delay, Update takes it down by one tick at a time, and Sound starts the voice and sets
 * the countdown to the clip's length. Stop clears voice, countdown and pause together, and Play
 * calls it first to begin from a blank state.
 */
#include "engine/scene/audio_source.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

Speakers& TheSpeakers() {
    return Runtime::Current().GetPlatform().speakers;
}

}  // namespace

REGISTER_COMPONENT(AudioSource);

void AudioSource::Load(Fields& fields) {
    fields.Read("clip", clip);
    fields.Read("loop", loop);
    fields.Read("volume", volume_);
    fields.Read("playOnEnable", playOnEnable_);
}

void AudioSource::OnEnable() {
    // Synchronise sets running_ before it calls this hook, so the check in Play already passes
    // here.
    if (playOnEnable_) Play();
}

void AudioSource::Play(Seconds delay) {
    Stop();
    if (!clip || !IsActiveAndEnabled()) return;
    remaining_ = delay;
    if (delay <= Seconds{}) Sound();
}

void AudioSource::Sound() {
    if (!clip) return Stop();
    voice_ =
        TheSpeakers().Play(clip->file, loop ? Speakers::Repeat::Forever : Speakers::Repeat::Once, volume_);
    remaining_ = loop ? Seconds::max() : clip->length;
}

void AudioSource::Stop() {
    if (voice_) TheSpeakers().Stop(*voice_);
    voice_.reset();
    remaining_.reset();
    paused_ = false;
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    paused_ = true;
    if (voice_) TheSpeakers().Pause(*voice_);
}

void AudioSource::Resume() {
    // The flag is cleared even without a voice, so a paused delay goes on counting down.
    if (std::exchange(paused_, false) && voice_) TheSpeakers().Resume(*voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0F, 1.0F);
    if (voice_) TheSpeakers().SetVolume(*voice_, volume_);
}

void AudioSource::Update() {
    if (!IsPlaying()) return;
    // Sound does not slow down with the game.
    *remaining_ -= kTick;
    if (!HasReached({}, *remaining_)) return;
    if (voice_) {
        remaining_.reset();
    } else {
        Sound();
    }
}

}  // namespace Engine
