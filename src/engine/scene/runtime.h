// One run of a game: the scene graph, the clock, the frame, and every single instance.
//
// Invariant: there is one run at a time and nothing outlives it, so a test can start a game, quit it and
// start it again. State that would be static belongs in a `Service`.
//
// A frame is: input; `OnStart`; `FixedUpdate`; `Update`; delayed calls; routines; tweens; loads and HTTP
// replies; `LateUpdate`; a pending scene load; destruction; the preferences are written.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/scene/assets.h"
#include "engine/scene/node.h"

namespace Engine {

class Runtime final : public Object {
public:
    explicit Runtime(Platform platform);
    /// Destroys the nodes, then the services (last made first), and writes the preferences.
    ~Runtime() override;

    /// Throws outside a run.
    static Runtime& Current();
    static bool Exists();
    static std::string_view Version();

    const Platform& GetPlatform() const { return platform_; }
    Assets& GetAssets() { return assets_; }
    Random& GetRandom() { return random_; }
    /// The parent of all top-level nodes; its rectangle is the screen.
    Node& Root() { return *root_; }

    /// The run's one `T`, made on first use.
    template <class T>
    T& Service() {
        static const std::size_t slot = NextServiceSlot();
        if (slot >= services_.size() || services_[slot] == nullptr) AddService(slot, std::make_shared<T>());
        return *static_cast<T*>(services_[slot]);
    }

    // Driving the run.
    /// Takes effect in the next frame.
    void Post(InputEvent event) { input_.push_back(std::move(event)); }
    void Tick();
    void SetFocus(bool hasFocus);
    /// Tells every component, once, that the game is ending, and writes the preferences.
    void Quit();
    /// Asks whoever drives the run to end it; with a status other than 0, after showing the message.
    struct Exit {
        int status = 0;
        std::string message;
    };
    void RequestExit(Exit exit) { exit_ = std::move(exit); }
    const std::optional<Exit>& RequestedExit() const { return exit_; }

    // The clock. At a time scale of 0 the game is paused: frames go on, but `DeltaTime` is 0.
    std::int64_t Frame() const { return frame_; }
    Seconds Time() const { return time_; }
    Seconds UnscaledTime() const { return static_cast<double>(frame_) * kTick; }
    Seconds DeltaTime() const { return kTick * timeScale; }
    double timeScale = 1;
    /// How often the window draws at most; logic ticks at 60 Hz regardless.
    int targetFrameRate = kTicksPerSecond;

    // This frame's raw input, whether or not the event system is on.
    const std::vector<InputEvent>& FrameInput() const { return frameInput_; }
    bool WasKeyPressed(std::string_view key) const;
    /// Where a pointer went down in this frame, if one did.
    std::optional<Vec2> PointerPress() const;

    // Scenes.
    void DefineScene(std::string name, std::function<void()> build);
    /// At the end of the frame, destroys every top-level node that is not kept across scenes and builds the
    /// named one. Throws for an unknown name.
    void LoadScene(const std::string& name);
    /// Calls a registered method of the active node of that name. Logs and returns false if nobody takes it.
    bool SendMessage(std::string_view nodeName, std::string_view method, std::string text);

private:
    friend class Component;
    friend class Node;

    static std::size_t NextServiceSlot();
    void AddService(std::size_t slot, std::shared_ptr<void> service);
    void SwitchScene();
    void DestroyDoomed();

    Platform platform_;
    Assets assets_;
    Random random_;
    std::vector<void*> services_;
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> ownedServices_;
    std::unique_ptr<Node> root_;

    std::int64_t frame_ = 0;
    Seconds time_{};
    std::vector<InputEvent> input_;
    std::vector<InputEvent> frameInput_;
    std::map<std::string, std::function<void()>> scenes_;
    std::optional<std::string> nextScene_;
    std::optional<Exit> exit_;
    bool hasQuit_ = false;

    std::vector<Ref<Node>> doomedNodes_;
    std::vector<Ref<Component>> doomedComponents_;
    /// Destroyed, but perhaps still on the call stack.
    std::vector<std::unique_ptr<Object>> graveyard_;
};

/// Short for `Runtime::Current().DeltaTime()`.
inline Seconds DeltaTime() {
    return Runtime::Current().DeltaTime();
}

}  // namespace Engine
