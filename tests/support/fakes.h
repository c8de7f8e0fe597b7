// Platform services that a test can set up and look into.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/platform/asset_folder.h"
#include "engine/platform/headless.h"

namespace Testing {

/// The built assets, with the test's own files laid over them. Paths carry their extension.
class LayeredAssets final : public Engine::AssetFiles {
public:
    LayeredAssets();

    void Put(const std::string& path, std::string text) { files_[path] = File{std::move(text)}; }
    void PutSound(const std::string& path, Engine::Seconds length) { files_[path] = File{"", length}; }
    /// Makes a file missing, even if it was built.
    void Remove(const std::string& path) { files_[path] = std::nullopt; }

    bool Exists(std::string_view path) const override;
    std::optional<std::string> Read(std::string_view path) const override;
    std::optional<Engine::Seconds> SoundLength(std::string_view path) const override;
    std::optional<Engine::Pixels> DecodePicture(std::string_view bytes, int maxSide) const override;

private:
    struct File {
        std::string bytes;
        std::optional<Engine::Seconds> soundLength;
    };
    Engine::AssetFolder built_;
    std::map<std::string, std::optional<File>, std::less<>> files_;
};

/// Draws nothing, and keeps each call that asks it to prepare textures.
class PreparingDisplay final : public Engine::Display {
public:
    using Call = std::vector<std::weak_ptr<const Engine::Texture>>;

    std::vector<Call> calls;
    /// Runs at each call, before it is kept.
    std::function<void()> onPrepare;
    /// What it answers when asked whether pictures are ready.
    bool isReady = true;

    float PixelScale() const override { return 1; }
    Engine::Pixels Capture(const Engine::DrawList& list, int width, int height) override {
        return blank_.Capture(list, width, height);
    }
    void Prepare(const std::vector<std::shared_ptr<const Engine::Texture>>& textures) override {
        if (onPrepare) onPrepare();
        calls.emplace_back(textures.begin(), textures.end());
    }
    bool IsReady(const std::vector<std::shared_ptr<const Engine::Texture>>& /*textures*/) const override {
        return isReady;
    }

private:
    Engine::BlankDisplay blank_;
};

/// Every glyph is a solid block: half the size wide (the whole size from U+2E80 up), 0.8 of it above the
/// baseline and 0.2 below.
class BlockFonts final : public Engine::Fonts {
public:
    Line Metrics(Engine::FontWeight weight, int size) override;
    float Advance(char32_t character, char32_t next, Engine::FontWeight weight, int size) override;
    Glyph Rasterise(char32_t character, Engine::FontWeight weight, int size, int outline) override;

    int glyphsRasterised = 0;
};

class RecordingSpeakers final : public Engine::Speakers {
public:
    struct Sound {
        std::string file;
        Repeat repeat = Repeat::Once;
        float volume = 1;
        bool isPaused = false;
        bool isStopped = false;
    };

    /// Every sound that was started, in order.
    std::vector<Sound> played;
    std::vector<std::string> PlayedFiles() const;
    /// The files of those that are neither stopped nor paused.
    std::vector<std::string> Sounding() const;

    Voice Play(const std::string& file, Repeat repeat, float volume) override;
    void Stop(Voice voice) override { At(voice).isStopped = true; }
    void Pause(Voice voice) override { At(voice).isPaused = true; }
    void Resume(Voice voice) override { At(voice).isPaused = false; }
    void SetVolume(Voice voice, float volume) override { At(voice).volume = volume; }

private:
    Sound& At(Voice voice) { return played.at(static_cast<std::size_t>(voice)); }
};

/// Holds each request until the test answers it.
class ScriptedHttp final : public Engine::HttpClient {
public:
    /// Every request that was sent, in order.
    std::vector<Engine::HttpRequest> requests;
    /// Answers the oldest open request in the next frame, or else the next one to be sent.
    void Reply(Engine::HttpResponse response) { replies_.push_back(std::move(response)); }
    void ReplyOk(std::string body) { Reply({Engine::HttpResponse::Result::Success, 200, std::move(body)}); }

    void Send(Engine::HttpRequest request, std::function<void(const Engine::HttpResponse&)> done) override;
    void Poll() override;

private:
    std::deque<std::function<void(const Engine::HttpResponse&)>> waiting_;
    std::deque<Engine::HttpResponse> replies_;
};

}  // namespace Testing
