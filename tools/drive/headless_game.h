// The real game with no window, on a virtual clock. It can be quit and started again in one process.
#pragma once

#include <functional>
#include <memory>

#include "app/options.h"
#include "engine/platform/asset_folder.h"
#include "engine/platform/curl_http.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/font_files.h"
#include "engine/platform/headless.h"
#include "engine/platform/offscreen_display.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/runtime.h"

namespace Kestrune::Drive {

struct GameSetup {
    /// Without a data folder, saves last only as long as the `HeadlessGame`.
    GameOptions options;
    std::uint64_t seed = 1;
    /// Whether the game's own screen captures, which lie blurred behind popups, are really drawn.
    bool drawsCaptures = false;

    // A test may hand in its own of these; they must outlive the game.
    Engine::AssetFiles* assets = nullptr;
    Engine::Display* display = nullptr;
    Engine::Speakers* speakers = nullptr;
    Engine::HttpClient* http = nullptr;
    /// Fills each new run.
    std::function<void(const GameOptions&)> launch = LaunchGame;
};

class HeadlessGame final : public Engine::Object {
public:
    explicit HeadlessGame(GameSetup setup);
    ~HeadlessGame() override;

    Engine::VirtualSystem system;
    /// Each event of the bus, as it is delivered.
    Engine::Signal<std::string_view> onEvent;
    Engine::Signal<> beforeTick;
    Engine::Signal<> afterTick;

    Engine::Runtime& GetRuntime() { return *runtime_; }
    /// Since the first start, pauses and restarts included.
    Engine::Seconds Time() const { return static_cast<double>(ticks_) * Engine::kTick; }

    /// Throws if the game has asked to exit, or has kept input blocked for too long.
    void Tick();
    /// Quits as a player would, and starts again on what was saved.
    void Restart();
    Engine::Pixels Screenshot();

private:
    void Start();
    void Stop();

    GameSetup setup_;
    Engine::AssetFolder builtAssets_;
    Engine::AssetFiles& assets_;
    Engine::BlankDisplay blankDisplay_;
    Engine::OffscreenDisplay realDisplay_{assets_};
    Engine::FontFiles fonts_{assets_};
    Engine::SilentSpeakers silence_;
    Engine::CurlHttp network_;
    Engine::MemoryDisk memory_;
    Engine::PreferenceStore preferences_;
    Engine::DataFolder data_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::int64_t ticks_ = 0;
    Engine::Seconds blockedFor_{};
};

}  // namespace Kestrune::Drive
