// Everything a run takes from the outside world. The window, the driver and the tests each hand in their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/draw.h"
#include "engine/core/time.h"

namespace Engine {

/// The built assets folder. Paths are relative to it and carry their extension. `Read` and `DecodePicture`
/// may be called from several threads at once.
class AssetFiles {
public:
    virtual ~AssetFiles() = default;
    virtual bool Exists(std::string_view path) const = 0;
    virtual std::optional<std::string> Read(std::string_view path) const = 0;
    /// Known without a sound device.
    virtual std::optional<Seconds> SoundLength(std::string_view path) const = 0;
    /// Decodes a PNG or JPEG; nothing if it is damaged or has a side above `maxSide`.
    virtual std::optional<Pixels> DecodePicture(std::string_view bytes, int maxSide) const = 0;
};

class Display {
public:
    virtual ~Display() = default;
    /// Device pixels to a reference pixel, so that text can be rasterised at the size it is shown.
    virtual float PixelScale() const = 0;
    /// The part of `kScreenRect` that nothing covers.
    virtual Rect SafeArea() const { return kScreenRect; }
    /// Draws off screen at the given size. A run that never draws may answer with flat pixels.
    virtual Pixels Capture(const DrawList& list, int width, int height) = 0;
    /// Says that these textures will be drawn soon, so that their pictures can be made ready beforehand. Only
    /// a hint: a frame is drawn the same whether or not they were ready in time.
    virtual void Prepare(const std::vector<std::shared_ptr<const Texture>>& /*textures*/) {}
    /// Whether the pictures of these textures are ready, so that a frame that first draws them waits for
    /// none. A display that never waits for a picture is always ready.
    virtual bool IsReady(const std::vector<std::shared_ptr<const Texture>>& /*textures*/) const {
        return true;
    }
};

enum class FontWeight { Regular, Bold };

/// The game's typeface with its fallback. Measures are in pixels at the size asked for.
class Fonts {
public:
    struct Line {
        float ascent = 0;
        /// Below the baseline, positive.
        float descent = 0;
    };
    struct Glyph {
        /// White, with the coverage in alpha.
        Pixels pixels;
        /// From the pen on the baseline to the top left corner, y up.
        Vec2 bearing;
    };

    virtual ~Fonts() = default;
    virtual Line Metrics(FontWeight weight, int size) = 0;
    /// How far the pen moves over `character` when `next` follows; `next` is 0 at the end.
    virtual float Advance(char32_t character, char32_t next, FontWeight weight, int size) = 0;
    /// With an `outline` above 0, the glyph grown by that many pixels.
    virtual Glyph Rasterise(char32_t character, FontWeight weight, int size, int outline) = 0;
};

/// Makes the noise. All timing is the engine's own, so a silent one changes nothing.
class Speakers {
public:
    using Voice = std::int64_t;
    enum class Repeat { Once, Forever };

    virtual ~Speakers() = default;
    virtual Voice Play(const std::string& file, Repeat repeat, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
};

/// The key-value store that outlives a run. A key of another type reads as the fallback.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual bool Has(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes if anything changed. The run calls it at the end of every frame and at exit.
    virtual void Flush() = 0;

    /// The value under `key` is one that the store wrote, or read where its checksum held, and that no reader
    /// has found unusable since.
    virtual bool IsVouchedFor(std::string_view key) const = 0;
    /// The string under `key` in the last good copy, as it was when the store was read, if it still reads
    /// there. For a reader that cannot use the newer one.
    virtual std::optional<std::string> GetCopyString(std::string_view key) const = 0;
    /// Says that the value under `key` cannot be used as it stands. Until the key is set again, no state of
    /// the store becomes its last good copy.
    ///
    /// It relies on being told before the first write after the files were read: a write before it would
    /// vouch for the value with a checksum, and might already have made the file that holds it the copy.
    /// The game reads every record at the start (`DataSaveManager::LoadData`), before anything is saved.
    virtual void MarkDamaged(std::string_view key) = 0;
};

/// Plain files in the player's data folder, by bare name. A write that fails is logged and returns false.
class DataFiles {
public:
    virtual ~DataFiles() = default;
    virtual std::optional<std::string> Read(std::string_view name) const = 0;
    virtual std::size_t Size(std::string_view name) const = 0;
    virtual bool Write(std::string_view name, std::string_view bytes) = 0;
    virtual bool Append(std::string_view name, std::string_view bytes) = 0;
    virtual bool Rename(std::string_view from, std::string_view to) = 0;
};

struct HttpRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Seconds timeout = 10s;
    std::size_t maxBodyBytes = 1 << 20;
};

struct HttpResponse {
    /// `ProtocolError` is a status from 400 up; `DataError` a body over the cap.
    enum class Result { Success, ConnectionError, ProtocolError, DataError };

    Result result = Result::ConnectionError;
    int status = 0;
    std::string body;
    std::string error;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Never blocks; `done` runs once, inside a later `Poll`. A `Callback` converts to it.
    virtual void Send(HttpRequest request, std::function<void(const HttpResponse&)> done) = 0;
    /// The run calls it every frame.
    virtual void Poll() = 0;
};

/// How strong the machine is.
struct Hardware {
    /// Of the first processor; 0 where the system does not say.
    int megahertz = 0;
    int processors = 0;
    int memoryMegabytes = 0;
};

/// The calendar, and the odd jobs of an operating system.
class System {
public:
    using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

    virtual ~System() = default;
    virtual UtcTime Now() const = 0;
    /// Local time minus UTC.
    virtual std::chrono::seconds UtcOffset() const = 0;
    virtual std::optional<std::string> Environment(std::string_view name) const = 0;
    virtual Hardware GetHardware() const = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    /// A length of 0 stops it.
    virtual void Vibrate(Seconds length) = 0;
};

/// All of these must outlive the run.
struct Platform {
    AssetFiles& assets;
    Display& display;
    Fonts& fonts;
    Speakers& speakers;
    Preferences& preferences;
    DataFiles& data;
    HttpClient& http;
    System& system;
    std::uint64_t seed = 1;
};

}  // namespace Engine
