/*
 * Opens an SDL window and drives a Runtime in real time inside it. Each RunFrame sleeps until the
 * pacer calls for a frame, passes waiting SDL events on as InputEvents, runs the ticks that have
 * fallen due and draws if a draw is due. Mouse and finger positions both go through ToWorld, which
 * reads the painter's letterbox, so that input and picture agree on where things are. Window
 * itself holds just a pointer to Parts, which owns the video subsystem, window, painter and pacer,
 * so the header needs no SDL types.
 */
#include "engine/platform/window.h"

#include <thread>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/painter.h"
#include "engine/scene/runtime.h"
#include "engine/ui/screen.h"

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

constexpr std::string_view kNoWindow = "cannot open a window";

// A steady clock, since a change of the system's time must not make the pacer jump or stall.
Seconds Now() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

/// Without a display SDL falls back on a driver that shows nothing, and the game would run unseen.
SDL_Keycode AsTheGameSeesIt(SDL_Keycode code) {
    // Both Enter keys become Return, in posted events and in KeyName alike, so the two agree.
    return code == SDLK_KP_ENTER ? SDLK_RETURN : code;
}

void RequireDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const bool showsNothing = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    // A driver chosen through the hint is accepted even if it shows nothing, so a run without a
    // display has to be asked for.
    if (showsNothing && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr)
        throw Error("{}: there is no display", kNoWindow);
}

/// Most of the desktop, in the shape of the screen.
SDL_Point FirstSize() {
    // Stands if SDL cannot tell the bounds of the desktop.
    SDL_Rect desktop{0, 0, 1600, 900};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // Whole units keep the shape at exactly 16 to 9. A usable 1920 by 1040 gives min(120, 115) =
    // 115, then 115 * 5 / 6 = 95, so a window of 1520 by 855.
    const int unit = std::min(desktop.w / 16, desktop.h / 9) * 5 / 6;
    return {unit * 16, unit * 9};
}

Sdl::Window OpenWindow(const Window::Options& options, const AssetFiles& assets) {
    RequireDisplay();
    // A touch already arrives as finger events; without this SDL would send it as mouse events
    // too, and one tap would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that gives the window focus also reaches the game as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    const SDL_Point size = FirstSize();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Sdl::Window window(Sdl::Require(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                     SDL_WINDOWPOS_CENTERED, size.x, size.y, flags),
                                    kNoWindow));
    SDL_SetWindowMinimumSize(window.get(), 480, 270);
    // The icon is optional: if no picture is decoded, the window opens without one.
    if (const auto icon = assets.DecodePicture(assets.Read(options.icon).value_or(""), 1024)) {
        SDL_SetWindowIcon(window.get(), Sdl::View(*icon).get());
    }
    return window;
}

}  // namespace

class Window::Parts {
public:
    Parts(const Options& options, const AssetFiles& assets)
        : window_(OpenWindow(options, assets)), painter_(*window_, SDL_RENDERER_PRESENTVSYNC, assets) {
        // Only now: choosing a renderer may have made the window anew.
        SDL_ShowWindow(window_.get());
    }

    Painter& GetPainter() { return painter_; }
    const Painter& GetPainter() const { return painter_; }

    bool RunFrame(Runtime& runtime) {
        std::this_thread::sleep_for(pacer_.TimeToNextFrame(Now()));
        // Input goes in before the ticks, so that this frame's ticks can already act on it.
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            if (event.type == SDL_QUIT) return false;
            Handle(event, runtime);
        }
        // The clock is read again, because sleeping and handling events took time.
        for (int ticks = pacer_.TicksFor(Now()); ticks > 0; --ticks) {
            runtime.Tick();
            // Checked after each tick, so neither another tick nor a draw follows the request.
            if (runtime.RequestedExit()) return false;
        }
        if (IsDrawDue(runtime)) {
            // Noted before drawing, so a draw that fails still counts and is not repeated until
            // the next one is due.
            drawnFrame_ = runtime.Frame();
            RunGuarded(runtime, [this] { painter_.Present(DrawScreen()); });
        }
        return true;
    }

private:
    bool Has(Uint32 flags) const { return (SDL_GetWindowFlags(window_.get()) & flags) != 0; }

    // A minimised or hidden window is ticked but not drawn. The gap between draws is a whole
    // number of frames: at 60 ticks a second, a target of 30 waits for 2. A target above the tick
    // rate gives 0, so every pass draws.
    bool IsDrawDue(const Runtime& runtime) const {
        const int rate = runtime.targetFrameRate > 0 ? runtime.targetFrameRate : kTicksPerSecond;
        return !Has(SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN) &&
               runtime.Frame() - drawnFrame_ >= kTicksPerSecond / rate;
    }

    void Handle(const SDL_Event& event, Runtime& runtime) {
        switch (event.type) {
            case SDL_MOUSEMOTION:
                runtime.Post(Mouse(Kind::PointerMove, event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN: HandleButton(Kind::PointerDown, event.button, runtime); break;
            case SDL_MOUSEBUTTONUP: HandleButton(Kind::PointerUp, event.button, runtime); break;
            case SDL_MOUSEWHEEL: runtime.Post(Wheel(event.wheel)); break;
            case SDL_FINGERDOWN: HandleFinger(Kind::PointerDown, event.tfinger, runtime); break;
            case SDL_FINGERMOTION: HandleFinger(Kind::PointerMove, event.tfinger, runtime); break;
            case SDL_FINGERUP: HandleFinger(Kind::PointerUp, event.tfinger, runtime); break;
            case SDL_KEYDOWN: HandleKey(event.key, runtime); break;
            case SDL_TEXTINPUT: runtime.Post({.kind = Kind::Text, .text = event.text.text}); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.SetFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.SetFocus(false);
                break;
            default: break;
        }
    }

    void HandleButton(Kind kind, const SDL_MouseButtonEvent& button, Runtime& runtime) const {
        if (button.button == SDL_BUTTON_LEFT) runtime.Post(Mouse(kind, button.x, button.y));
    }

    void HandleFinger(Kind kind, const SDL_TouchFingerEvent& finger, Runtime& runtime) {
        // A touchpad reports fingers too, but they point at nothing on the screen.
        if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        // A finger keeps its slot from down to up. If two fingers hold slots 0 and 1 and the first
        // lifts, the other stays pointer 1 and the next to land becomes pointer 0.
        auto slot = std::ranges::find(fingers_, std::optional(finger.fingerId));
        if (slot == fingers_.end() && kind == Kind::PointerDown)
            slot = std::ranges::find(fingers_, std::optional<SDL_FingerID>());
        // Moves and lifts of a finger without a slot end here, as does an eleventh finger.
        if (slot == fingers_.end()) return;
        *slot = kind == Kind::PointerUp ? std::nullopt : std::optional(finger.fingerId);
        // On a lift the slot is already free, but its index still names the pointer that went up.
        runtime.Post({kind, static_cast<int>(slot - fingers_.begin()), ToWorld({finger.x, finger.y})});
    }

    void HandleKey(const SDL_KeyboardEvent& key, Runtime& runtime) {
        const SDL_Keycode code = key.keysym.sym;
        // A held key posts once, except Backspace, which repeats. This also keeps a held F11 from
        // flipping the window back and forth.
        if (key.repeat != 0 && code != SDLK_BACKSPACE) return;
        if (code == SDLK_F11) {
            // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test
            // recognises the mode set here.
            SDL_SetWindowFullscreen(window_.get(),
                                    Has(SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            runtime.Post({.kind = Kind::KeyDown, .text = SDL_GetKeyName(AsTheGameSeesIt(code))});
        }
    }

    InputEvent Wheel(const SDL_MouseWheelEvent& wheel) const {
        InputEvent event = Mouse(Kind::Wheel, wheel.mouseX, wheel.mouseY);
        event.wheel = wheel.preciseY;
        return event;
    }

    // Mouse positions count in window units, which differ from output pixels on a high-DPI
    // display; a share of the window fits both. The half aims at the middle of a unit: x = 399 in
    // a width of 800 is 399.5 / 800.
    InputEvent Mouse(Kind kind, int x, int y) const {
        SDL_Point size{};
        SDL_GetWindowSize(window_.get(), &size.x, &size.y);
        return {kind, kMousePointer,
                ToWorld({(x + 0.5) / std::max(size.x, 1), (y + 0.5) / std::max(size.y, 1)})};
    }

    /// `share` runs from 0 to 1 across the window and down it.
    Vec2 ToWorld(Vec2 share) const {
        const SDL_Point output = painter_.OutputSize();
        const SDL_Rect box = painter_.Letterbox();
        // With an output of 1600 by 1000 and a box of 1600 by 900 at y = 50, the share (0.5, 0.25)
        // is pixel (800, 250), less the centre (800, 500): (0, -250). The flip below makes that
        // 250 up. Points on the bars are not clamped and land outside the screen.
        const Vec2 fromCentre =
            share * Vec2{output.x, output.y} - Vec2{box.x + box.w / 2.0, box.y + box.h / 2.0};
        return fromCentre * Vec2{1, -1} * (kScreenSize.x / static_cast<float>(box.w));
    }

    // The order of these members matters: the window needs the subsystem and the painter needs the
    // window, and they are destroyed in reverse.
    Sdl::Subsystem video_{SDL_INIT_VIDEO, kNoWindow};
    Sdl::Window window_;
    Painter painter_;
    FramePacer pacer_;
    std::int64_t drawnFrame_ = 0;
    /// A finger's place here is its pointer id.
    std::array<std::optional<SDL_FingerID>, 10> fingers_;
};

Window::Window(const Options& options, const AssetFiles& assets)
    : parts_(std::make_unique<Parts>(options, assets)) {}

Window::~Window() = default;

bool Window::RunFrame(Runtime& runtime) {
    return parts_->RunFrame(runtime);
}

void Window::Present(const DrawList& list) {
    parts_->GetPainter().Present(list);
}

// Output pixels per world unit, the inverse of the factor in ToWorld.
float Window::PixelScale() const {
    return static_cast<float>(parts_->GetPainter().Letterbox().w) / kScreenSize.x;
}

Pixels Window::Capture(const DrawList& list, int width, int height) {
    return parts_->GetPainter().Capture(list, width, height);
}

void Window::Prepare(const std::vector<std::shared_ptr<const Texture>>& textures) {
    parts_->GetPainter().Prepare(textures);
}

bool Window::IsReady(const std::vector<std::shared_ptr<const Texture>>& textures) const {
    return parts_->GetPainter().IsReady(textures);
}

bool Window::IsPreparing() const {
    return parts_->GetPainter().IsPreparing();
}

// Going to a key code and back yields the very spelling that HandleKey posts, so the result can be
// compared with the text of a KeyDown event.
std::optional<std::string> KeyName(std::string_view name) {
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return SDL_GetKeyName(AsTheGameSeesIt(code));
}

}  // namespace Engine
