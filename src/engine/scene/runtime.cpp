/*
 * Drives one run of the game frame by frame. Posted input is swapped into the frame's own buffer,
 * the scheduler and the other services take their turns, and scene switches and the deletion of
 * doomed objects wait until the late hooks are done. Code elsewhere reaches the run through
 * `currentRun`, which the constructor sets and the destructor clears last, so hooks that run
 * during teardown can still use it.
 */
#include "engine/scene/runtime.h"

#include "engine/anim/tweener.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/event_system.h"

namespace Engine {
namespace {

Runtime* currentRun = nullptr;

// Searches depth first, parents before children. An inactive node hides its whole subtree.
const Node* FindActive(const Node& node, std::string_view name) {
    if (!node.IsActiveSelf()) return nullptr;
    if (node.Name() == name) return &node;
    for (const auto& child : node.OwnedChildren()) {
        if (const Node* found = FindActive(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Runtime::Runtime(Platform platform)
    : platform_(platform), assets_(platform.assets), random_(platform.seed), root_(new Node("")) {
    // Thrown before `currentRun` is set. The destructor does not run for a half-built object, so
    // the game already running stays current.
    if (currentRun != nullptr) throw Error("a game is running already");
    root_->sizeDelta = kScreenSize;
    root_->activeInHierarchy_ = true;
    currentRun = this;
}

Runtime::~Runtime() {
    root_->DestroyNow();
    graveyard_.clear();
    while (!ownedServices_.empty()) {
        // A service stays reachable during its own destructor, which may even make another.
        auto [slot, service] = std::move(ownedServices_.back());
        // Popped before the reset, so a service made by the destructor lands at the back and is
        // the next to go.
        ownedServices_.pop_back();
        service.reset();
        services_[slot] = nullptr;
    }
    platform_.preferences.Flush();
    currentRun = nullptr;
}

Runtime& Runtime::Current() {
    if (currentRun == nullptr) throw Error("no game is running");
    return *currentRun;
}

bool Runtime::Exists() {
    return currentRun != nullptr;
}

std::string_view Runtime::Version() {
    return KESTRUNE_VERSION;
}

// The count belongs to the process, not to the run: a type keeps its slot from one run to the
// next, and `services_` may have gaps.
std::size_t Runtime::NextServiceSlot() {
    static std::size_t count = 0;
    return count++;
}

void Runtime::AddService(std::size_t slot, std::shared_ptr<void> service) {
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = service.get();
    ownedServices_.emplace_back(slot, std::move(service));
}

void Runtime::Tick() {
    ++frame_;
    time_ += DeltaTime();
    // Events posted from here on collect in `input_` for the next frame.
    frameInput_ = std::exchange(input_, {});
    assets_.BeginFrame();

    auto& scheduler = Service<Scheduler>();
    RunGuarded(this, [&] { Service<EventSystem>().Process(frameInput_); });
    scheduler.StartComponents();
    if (timeScale > 0) scheduler.FixedUpdate();
    scheduler.Update();
    scheduler.RunDelayedCalls();
    scheduler.RunRoutines();
    Service<Tweener>().Step();
    assets_.Deliver();
    platform_.http.Poll();
    scheduler.LateUpdate();
    if (nextScene_) RunGuarded(this, [&] { SwitchScene(); });
    DestroyDoomed();
    platform_.preferences.Flush();
}

void Runtime::DestroyDoomed() {
    while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
        // Each list is taken out before it is walked. Whatever gets doomed meanwhile goes into the
        // fresh list, and the outer loop comes round again.
        for (const auto& component : std::exchange(doomedComponents_, {})) {
            if (component) component->DestroyNow();
        }
        for (const auto& node : std::exchange(doomedNodes_, {})) {
            if (node) node->DestroyNow();
        }
    }
    graveyard_.clear();
}

void Runtime::SetFocus(bool hasFocus) {
    Scheduler::AnnounceFocus(*root_, hasFocus);
}

void Runtime::Quit() {
    // The flag is set before the hooks run, so an `OnQuit` that quits again returns at once.
    if (std::exchange(hasQuit_, true)) return;
    Scheduler::AnnounceQuit(*root_);
    platform_.preferences.Flush();
}

bool Runtime::WasKeyPressed(std::string_view key) const {
    return std::ranges::any_of(frameInput_, [&](const InputEvent& event) {
        return event.kind == InputEvent::Kind::KeyDown && event.text == key;
    });
}

std::optional<Vec2> Runtime::PointerPress() const {
    const auto press = std::ranges::find(frameInput_, InputEvent::Kind::PointerDown, &InputEvent::kind);
    return press == frameInput_.end() ? std::nullopt : std::optional(press->position);
}

void Runtime::DefineScene(std::string name, std::function<void()> build) {
    scenes_[std::move(name)] = std::move(build);
}

void Runtime::LoadScene(const std::string& name) {
    if (!scenes_.contains(name)) throw Error("there is no scene '{}'", name);
    nextScene_ = name;
}

void Runtime::SwitchScene() {
    // A copy, because the builder may redefine its own scene while it runs. The request is cleared
    // first, so a `LoadScene` made during the switch waits for the next frame.
    const std::function<void()> build = scenes_.at(*std::exchange(nextScene_, std::nullopt));
    for (const auto& node : root_->Children()) {
        if (node && !node->persistent_) node->DestroyNow();
    }
    build();
}

bool Runtime::SendMessage(std::string_view nodeName, std::string_view method, std::string text) {
    const Node* node = FindActive(*root_, nodeName);
    // Only the first match is asked; a second node of the same name gets no turn.
    if (node != nullptr && Registry::Call(*node, method, {.text = std::move(text)})) return true;
    Log::Error("nobody takes the message '{}' to '{}'", method, nodeName);
    return false;
}

}  // namespace Engine
