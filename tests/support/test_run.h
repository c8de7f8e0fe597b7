// A run of the engine for a test: no window, no sound device, no disk and no real time.
//
//     Testing::TestRun run;
//     const auto door = run.Build("{size: [200, 400], Image: {}, Button: {}}");
//     run.Tap(*door);
//     run.Wait(1.5s);
//
// A fixture may also inherit it: `struct DoorTest : testing::Test, Testing::TestRun {};`
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/disk.h"
#include "engine/platform/headless.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/runtime.h"
#include "support/captured_log.h"
#include "support/fakes.h"

namespace Testing {

struct TestRunOptions {
    /// The game's typeface rather than `BlockFonts`.
    bool realFonts = false;
    /// Sockets rather than `http`. While a request is open, a tick takes its real time.
    bool realNetwork = false;
    std::uint64_t seed = 1;
    /// In place of `display`.
    Engine::Display* display = nullptr;
};

class TestRun {
public:
    explicit TestRun(TestRunOptions options = {});
    ~TestRun();

    CapturedLog log;
    LayeredAssets files;
    Engine::BlankDisplay display;
    BlockFonts fonts;
    RecordingSpeakers speakers;
    ScriptedHttp http;
    /// The date moves on with every tick.
    Engine::VirtualSystem system;
    Engine::MemoryDisk disk;
    Engine::PreferenceStore preferences{disk, "data"};
    Engine::DataFolder data{disk, "data"};

    Engine::Runtime& GetRuntime() { return *runtime_; }
    Engine::Node& Root() { return runtime_->Root(); }
    /// An instance of a template written out in the test, at the top of the scene.
    Engine::Ref<Engine::Node> Build(std::string yaml);
    /// Quits, and starts an empty run on what was saved.
    void Restart();

    void Tick(int count = 1);
    void Wait(Engine::Seconds length);
    /// Ticks until `condition` holds; false if it still does not after `limit`.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                                 Engine::Seconds limit = Engine::Seconds{30});

    // Input, in world units. Each event is followed by a tick.
    void Press(Engine::Vec2 point, int pointer = Engine::kMousePointer);
    void MoveTo(Engine::Vec2 point, int pointer = Engine::kMousePointer);
    void Release(Engine::Vec2 point, int pointer = Engine::kMousePointer);
    void Tap(Engine::Vec2 point);
    /// On the middle of the node, whatever lies there.
    void Tap(const Engine::Node& node) { Tap(node.WorldBounds().Centre()); }
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps = 4);
    void Wheel(Engine::Vec2 point, float notches);
    void Key(std::string name);
    void Type(std::string text);

private:
    void Start();
    void Send(Engine::InputEvent event);

    struct RealServices;
    TestRunOptions options_;
    std::unique_ptr<RealServices> real_;
    std::unique_ptr<Engine::Runtime> runtime_;
    int templatesBuilt_ = 0;
};

}  // namespace Testing
