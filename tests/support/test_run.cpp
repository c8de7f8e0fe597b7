/*
 * Runs an engine by hand for a test: services held as members are lent to a Runtime, and Tick
 * moves the clock and then the runtime one step at a time. The input helpers go through Send,
 * which posts one event and ticks once. The services outlive the runtime, so Restart can replace
 * it and keep the files, disk and clock.
 */
#include "support/test_run.h"

#include "engine/platform/curl_http.h"
#include "engine/platform/font_files.h"

namespace Testing {

using namespace Engine;
using Kind = InputEvent::Kind;

struct TestRun::RealServices {
    explicit RealServices(const AssetFiles& files) : fonts(files) {}

    FontFiles fonts;
    CurlHttp http;
};

TestRun::TestRun(TestRunOptions options) : options_(options), real_(std::make_unique<RealServices>(files)) {
    Start();
}

// Defined here because the unique_ptr can only destroy RealServices where that type is complete.
TestRun::~TestRun() = default;

void TestRun::Start() {
    runtime_ = std::make_unique<Runtime>(Platform{
        .assets = files,
        .display = options_.display != nullptr ? *options_.display : display,
        .fonts = options_.realFonts ? static_cast<Fonts&>(real_->fonts) : fonts,
        .speakers = speakers,
        .preferences = preferences,
        .data = data,
        .http = options_.realNetwork ? static_cast<HttpClient&>(real_->http) : http,
        .system = system,
        .seed = options_.seed,
    });
}

void TestRun::Restart() {
    runtime_->Quit();
    runtime_.reset();
    // The preferences object survives the old runtime, so it is loaded again before the new one
    // starts.
    preferences.Reload();
    Start();
}

Ref<Node> TestRun::Build(std::string yaml) {
    // The count keeps the paths apart, as test1 and test2, also across a restart.
    const std::string path = fmt::format("test{}", ++templatesBuilt_);
    files.Put(path + ".yaml", std::move(yaml));
    return runtime_->GetAssets().Load<Template>(path)->Instantiate();
}

void TestRun::Tick(int count) {
    for (; count > 0; --count) {
        real_->http.WaitForReply(kTick);
        system.Advance(kTick);
        runtime_->Tick();
    }
}

void TestRun::Wait(Seconds length) {
    for (Seconds waited{}; !HasReached(waited, length); waited += kTick) Tick();
}

bool TestRun::WaitUntil(const std::function<bool()>& condition, Seconds limit) {
    // The condition is asked before the limit, so one that comes true on the last tick still
    // counts.
    for (Seconds waited{}; !condition(); waited += kTick) {
        if (HasReached(waited, limit)) return false;
        Tick();
    }
    return true;
}

void TestRun::Send(InputEvent event) {
    runtime_->Post(std::move(event));
    Tick();
}

void TestRun::Press(Vec2 point, int pointer) {
    Send({Kind::PointerDown, pointer, point});
}

void TestRun::MoveTo(Vec2 point, int pointer) {
    Send({Kind::PointerMove, pointer, point});
}

void TestRun::Release(Vec2 point, int pointer) {
    Send({Kind::PointerUp, pointer, point});
}

void TestRun::Tap(Vec2 point) {
    Press(point);
    Release(point);
}

void TestRun::Drag(Vec2 from, Vec2 to, int steps) {
    Press(from);
    for (int step = 1; step <= steps; ++step) {
        // Four steps stop at 1/4, 1/2, 3/4 and the end, so the release comes where the pointer
        // already is.
        MoveTo(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    }
    Release(to);
}

void TestRun::Wheel(Vec2 point, float notches) {
    Send({.kind = Kind::Wheel, .position = point, .wheel = notches});
}

void TestRun::Key(std::string name) {
    Send({.kind = Kind::KeyDown, .text = std::move(name)});
}

void TestRun::Type(std::string text) {
    Send({.kind = Kind::Text, .text = std::move(text)});
}

}  // namespace Testing
