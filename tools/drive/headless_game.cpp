/*
 * Hosts one run of the game at a time on a virtual clock. `Start` builds a `Runtime` from the
 * platform parts held here and launches the game into it, `Tick` plays one frame, and `Stop`
 * quits. The parts outlive each runtime, which is how saves in memory survive `Restart`.
 */
#include "drive/headless_game.h"

#include <fmt/core.h>

#include "drive/script.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "framework/core/pub_sub_manager.h"

namespace Kestrune::Drive {

using namespace Engine;

namespace {

constexpr Seconds kLongestBlock = 30s;

Disk& DiskFor(const GameOptions& options, MemoryDisk& memory) {
    return options.dataDir.empty() ? memory : SystemDisk();
}

}  // namespace

HeadlessGame::HeadlessGame(GameSetup setup)
    : setup_(std::move(setup)),
      builtAssets_(FindAssetsFolder(kProgramName)),
      assets_(setup_.assets ? *setup_.assets : builtAssets_),
      preferences_(DiskFor(setup_.options, memory_), setup_.options.dataDir),
      data_(DiskFor(setup_.options, memory_), setup_.options.dataDir) {
    Start();
}

HeadlessGame::~HeadlessGame() {
    // Listeners may be destroyed already, so events delivered while quitting must not reach them.
    onEvent.Clear();
    Stop();
}

void HeadlessGame::Start() {
    Display& ownDisplay = setup_.drawsCaptures ? static_cast<Display&>(realDisplay_) : blankDisplay_;
    runtime_ = std::make_unique<Runtime>(Platform{
        .assets = assets_,
        .display = setup_.display ? *setup_.display : ownDisplay,
        .fonts = fonts_,
        .speakers = setup_.speakers ? *setup_.speakers : silence_,
        .preferences = preferences_,
        .data = data_,
        .http = setup_.http ? *setup_.http : network_,
        .system = system,
        .seed = setup_.seed,
    });
    blockedFor_ = {};
    // Hooked up before the launch, so that events delivered during it are passed on too.
    PubSubManager::instance().delivering.Add(this, [this](std::string_view id) { onEvent(id); });
    setup_.launch(setup_.options);
}

void HeadlessGame::Stop() {
    // There is no runtime if a restart failed while building the new one.
    if (runtime_) runtime_->Quit();
    runtime_.reset();
}

void HeadlessGame::Restart() {
    Stop();
    // Between the two, so that the new run sees what the old one saved as it quit.
    preferences_.Reload();
    Start();
}

void HeadlessGame::Tick() {
    network_.WaitForReply(kTick);
    system.Advance(kTick);
    // Counted before `beforeTick`, so that its listeners already read the new frame's `Time`.
    ++ticks_;
    beforeTick();
    runtime_->Tick();
    afterTick();

    if (const auto& exit = runtime_->RequestedExit()) {
        throw StepError(fmt::format("the game ended with status {}: {}", exit->status, exit->message));
    }
    // A single frame with input enabled sets this back to 0, so only an unbroken block of 30 s of
    // game time throws.
    blockedFor_ = EventSystem::Current().IsEnabled() ? 0s : blockedFor_ + kTick;
    if (HasReached(blockedFor_, kLongestBlock)) {
        throw StepError(fmt::format("input has been blocked for {} s", kLongestBlock.count()));
    }
}

Pixels HeadlessGame::Screenshot() {
    // Drawn on the real display even if the game itself runs on the blank one or on a test's.
    return realDisplay_.Capture(DrawScreen(), static_cast<int>(kScreenSize.x),
                                static_cast<int>(kScreenSize.y));
}

}  // namespace Kestrune::Drive
