/*
 * Plays sound files through SDL_mixer, decoding each on a thread of its own so that `Play` need
 * not wait for it. `Play` only records a voice; `Update` collects decoded samples, forgets
 * finished voices, starts those that are ready and drops surplus sounds. Decoder threads and the
 * finished-channel callback touch none of that: they only raise the count in `Happenings`, which
 * `WaitForChange` waits on. Without a sound device every call does nothing.
 */
#include "engine/platform/mixer.h"

#include <SDL_mixer.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <array>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "engine/platform/sdl.h"

namespace Engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kSpeakerCount = 2;
// About 23 ms of sound at 44100 samples a second.
constexpr int kBufferSamples = 1024;
/// Samples that no voice is using are kept for next time, up to this much.
constexpr std::size_t kIdleBytes = 6 << 20;

/// In the device's format.
using Samples = std::vector<Uint8>;

// Behaves like `fread` on a string view, which shrinks from the front as it is read. At the end it
// returns 0.
std::size_t ReadFromView(void* target, std::size_t size, std::size_t count, void* source) {
    auto& rest = *static_cast<std::string_view*>(source);
    const std::size_t copied = rest.copy(static_cast<char*>(target), size * count);
    rest.remove_prefix(copied);
    return copied / size;
}

/// Empty if the bytes are not Ogg Vorbis. SDL_mixer's own decoder would hold the device's lock all the while.
Samples Decode(const std::string& bytes) {
    std::string_view rest = bytes;
    OggVorbis_File file;
    // With no seek function, vorbisfile reads the bytes once from front to back. It keeps the
    // pointer to `rest`, which therefore has to outlive `file`.
    if (ov_open_callbacks(&rest, &file, nullptr, 0, {.read_func = ReadFromView}) != 0) return {};
    const Sdl::Owned<OggVorbis_File, ov_clear> closer(&file);
    const vorbis_info& format = *ov_info(&file, -1);
    const Sdl::Owned<SDL_AudioStream, SDL_FreeAudioStream> converter(
        SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(format.channels), static_cast<int>(format.rate),
                           AUDIO_S16SYS, kSpeakerCount, kSampleRate));
    if (!converter) return {};

    std::array<char, 8192> block;
    // The 0, 2, 1 ask for little-endian, 16-bit, signed samples, which is the AUDIO_S16LSB
    // promised to the converter. The end gives 0 and an error a negative count; both stop the
    // loop, keeping what was decoded before.
    for (long count; (count = ov_read(&file, block.data(), block.size(), 0, 2, 1, nullptr)) > 0;) {
        SDL_AudioStreamPut(converter.get(), block.data(), static_cast<int>(count));
    }
    // The converter may hold back its last samples until it is flushed, and they would be missing
    // from the size asked for next.
    SDL_AudioStreamFlush(converter.get());
    Samples samples(SDL_AudioStreamAvailable(converter.get()));
    SDL_AudioStreamGet(converter.get(), samples.data(), static_cast<int>(samples.size()));
    return samples;
}

/// Counts what the decoders and the device's thread have done, for whoever waits on the main thread.
class Happenings {
public:
    void Note() {
        {
            const std::scoped_lock lock(mutex_);
            ++count_;
        }
        // Notified after the lock is released, so a woken thread does not run straight into it.
        changed_.notify_all();
    }

    std::uint64_t Count() const {
        const std::scoped_lock lock(mutex_);
        return count_;
    }

    bool WaitPast(std::uint64_t seen, Seconds limit) const {
        std::unique_lock lock(mutex_);
        // Compares with the count the caller last saw, so a change noted before the wait began
        // ends it at once.
        return changed_.wait_for(lock, limit, [&] { return count_ != seen; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::uint64_t count_ = 0;
};

/// Heard by the device's thread, which calls back with no context of its own.
Happenings* heard = nullptr;

// SDL_mixer does not allow its functions to be called from this callback, so it only counts;
// `Update` does the rest.
void NoteChannelFinished(int /*channel*/) {
    heard->Note();
}

// One file's samples, shared by every voice that plays it. Destroying it joins the decoder, so
// dropping a sound that is still decoding waits for the thread.
struct Sound {
    Sound(std::string path, std::string bytes, Happenings& happenings) : file(std::move(path)) {
        std::packaged_task<Samples()> task([bytes = std::move(bytes)] { return Decode(bytes); });
        decoding = task.get_future();
        // Noted once the samples can be collected.
        decoder = std::jthread([task = std::move(task), &happenings]() mutable {
            task();
            happenings.Note();
        });
    }

    std::string file;
    std::future<Samples> decoding;
    std::jthread decoder;
    // `chunk` points into these bytes without copying them, so they must not change or move while
    // it exists. Being declared earlier, they are also destroyed later.
    Samples samples;
    /// Null until it is decoded.
    Sdl::Owned<Mix_Chunk, Mix_FreeChunk> chunk;

    // `get` leaves the future invalid, so this stays true until `Collect` has taken the samples,
    // even if the thread is already done.
    bool IsDecoding() const { return decoding.valid(); }

    void Collect() {
        // A wait of 0 s only asks whether the result is there, so `Update` is not held up.
        if (!IsDecoding() || decoding.wait_for(0s) != std::future_status::ready) return;
        samples = decoding.get();
        // A missing file was passed on as empty bytes and ends up here too. `chunk` stays null,
        // which `HasEnded` reads as failure.
        if (samples.empty()) return Log::Error("The sound {} is missing or damaged", file);
        chunk.reset(Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size())));
    }
};

}  // namespace

class Mixer::Device {
public:
    struct Playing {
        std::shared_ptr<Sound> sound;
        Repeat repeat = Repeat::Once;
        float volume = 1;
        bool isPaused = false;
        // Empty until `Start` gives the voice a channel.
        std::optional<int> channel;
    };

    explicit Device(const AssetFiles& assets) : assets_(assets) {
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kSpeakerCount, kBufferSamples, nullptr, 0) != 0) {
            throw Error("no sound device: {}", SDL_GetError());
        }
        // Set before the callback is registered, because the callback uses it unchecked.
        heard = &happenings_;
        Mix_ChannelFinished(NoteChannelFinished);
    }

    ~Device() {
        // The callback goes first, as it needs `heard`. Voices and sounds follow while the mixer
        // is still open, since freeing a chunk stops any channel that plays it.
        Mix_ChannelFinished(nullptr);
        heard = nullptr;
        voices_.clear();
        sounds_.clear();
        Mix_CloseAudio();
    }

    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    bool WaitForChange(Seconds limit) const { return happenings_.WaitPast(seen_, limit); }

    Voice Play(const std::string& file, Repeat repeat, float volume) {
        std::shared_ptr<Sound>& sound = sounds_[file];
        if (!sound) {
            sound = std::make_shared<Sound>(file, assets_.Read(file).value_or(""), happenings_);
        }
        // Counting starts at 1, so 0 is free to mean no voice. Nothing is heard until an `Update`
        // finds the sound decoded.
        voices_[++lastVoice_] = {sound, repeat, volume};
        return lastVoice_;
    }

    void Stop(Voice voice) {
        // An unknown or finished voice gives an empty handle, so stopping it does nothing.
        const auto stopped = voices_.extract(voice);
        if (stopped && stopped.mapped().channel) Mix_HaltChannel(*stopped.mapped().channel);
    }

    void Change(Voice voice, auto change) {
        const auto found = voices_.find(voice);
        if (found == voices_.end()) return;
        change(found->second);
        // A voice that is still waiting only has the change recorded; `Start` applies it later.
        if (found->second.channel) Apply(found->second);
    }

    void Update() {
        // Taken before looking, so whatever happens during this update makes the next wait return
        // at once.
        seen_ = happenings_.Count();
        for (const auto& [file, sound] : sounds_) sound->Collect();
        // Comes after collecting, so that failed sounds are known, and before starting, so that
        // the channels of ended voices can be used again.
        std::erase_if(voices_, [](const auto& entry) { return HasEnded(entry.second); });
        for (auto& [voice, playing] : voices_) {
            if (!playing.channel && playing.sound->chunk && !playing.isPaused) Start(playing);
        }
        DropIdleSounds();
    }

private:
    static bool HasEnded(const Playing& playing) {
        // SDL_mixer counts a paused channel as playing, so a paused voice is kept.
        if (playing.channel) return Mix_Playing(*playing.channel) == 0;
        return !playing.sound->IsDecoding() && !playing.sound->chunk;
    }

    static void Apply(const Playing& playing) {
        // Half volume is 0.5 * 128 = 64.
        Mix_Volume(*playing.channel,
                   static_cast<int>(std::clamp(playing.volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
        if (playing.isPaused) {
            Mix_Pause(*playing.channel);
        } else {
            Mix_Resume(*playing.channel);
        }
    }

    /// A channel stays with its voice even once it has fallen silent, so no voice can stop another's sound.
    int FreeChannel() const {
        // Takes the lowest number no voice holds: with 0 and 2 in use, that is 1.
        int channel = 0;
        while (
            std::ranges::any_of(voices_, [&](const auto& entry) { return entry.second.channel == channel; }))
            ++channel;
        // An argument of -1 only asks for the current number of channels.
        if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 1);
        return channel;
    }

    void Start(Playing& playing) const {
        playing.channel = FreeChannel();
        // Applied before playing, or the sound would begin at the volume the channel's last voice
        // left behind.
        Apply(playing);
        Mix_PlayChannel(*playing.channel, playing.sound->chunk.get(),
                        playing.repeat == Repeat::Forever ? -1 : 0);
    }

    // A use count of 1 means only the map holds the sound. Sounds in use, still decoding or failed
    // count as 0 and stay, so a damaged file is not read again. Idle sounds of 4, 3 and 1 MiB, in
    // that order, keep the first and third: 4 + 3 would exceed 6.
    void DropIdleSounds() {
        std::size_t kept = 0;
        std::erase_if(sounds_, [&](const auto& entry) {
            const std::size_t size = entry.second.use_count() == 1 ? entry.second->samples.size() : 0;
            if (kept + size > kIdleBytes) return true;
            kept += size;
            return false;
        });
    }

    // Declared first, so it is destroyed last, after the destructor has closed the mixer.
    Sdl::Subsystem audio_{SDL_INIT_AUDIO, "no sound device"};
    const AssetFiles& assets_;
    // Decoder threads hold a reference to this, so it is declared before `sounds_`, whose
    // destruction joins them.
    Happenings happenings_;
    /// The count of happenings when `Update` last looked.
    std::uint64_t seen_ = 0;
    std::map<std::string, std::shared_ptr<Sound>> sounds_;
    std::map<Voice, Playing> voices_;
    Voice lastVoice_ = 0;
};

Mixer::Mixer(const AssetFiles& assets) {
    try {
        device_ = std::make_unique<Device>(assets);
    } catch (const Error& error) {
        Log::Info("Playing silently: {}", error.what());
    }
}

Mixer::~Mixer() = default;

void Mixer::Update() {
    if (device_) device_->Update();
}

int Mixer::VoiceCount() const {
    return device_ ? device_->VoiceCount() : 0;
}

bool Mixer::WaitForChange(Seconds limit) const {
    // Without a device this returns false at once, without waiting out `limit`.
    return device_ && device_->WaitForChange(limit);
}

Speakers::Voice Mixer::Play(const std::string& file, Repeat repeat, float volume) {
    return device_ ? device_->Play(file, repeat, volume) : 0;
}

void Mixer::Stop(Voice voice) {
    if (device_) device_->Stop(voice);
}

void Mixer::Pause(Voice voice) {
    if (device_) device_->Change(voice, [](auto& playing) { playing.isPaused = true; });
}

void Mixer::Resume(Voice voice) {
    if (device_) device_->Change(voice, [](auto& playing) { playing.isPaused = false; });
}

void Mixer::SetVolume(Voice voice, float volume) {
    if (device_) device_->Change(voice, [volume](auto& playing) { playing.volume = volume; });
}

}  // namespace Engine
