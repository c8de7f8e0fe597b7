/*
 * Answers questions about the clock, environment and hardware from the C library, SDL and Linux's
 * sysfs, and hands web addresses and rumble to SDL. The queries keep nothing between calls. Rumble
 * does: the first `Vibrate` tries to open a motor, and the outcome, good or bad, lasts as long as
 * the object.
 */
#include "engine/platform/desktop_system.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/platform/sdl.h"

namespace Engine {

struct DesktopSystem::Motor {
    Motor() {
        if (SDL_HapticRumbleInit(device.get()) != 0) throw Error("no rumble: {}", SDL_GetError());
    }

    // Declared before `device`, so it is constructed first and destroyed last. The constructor's
    // body runs once both exist.
    Sdl::Subsystem haptics{SDL_INIT_HAPTIC, "no haptics"};
    Sdl::Owned<SDL_Haptic, SDL_HapticClose> device{Sdl::Require(SDL_HapticOpen(0), "no haptic device")};
};

DesktopSystem::DesktopSystem() = default;
DesktopSystem::~DesktopSystem() = default;

System::UtcTime DesktopSystem::Now() const {
    return std::chrono::floor<UtcTime::duration>(std::chrono::system_clock::now());
}

std::chrono::seconds DesktopSystem::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds{local.tm_gmtoff};
}

std::optional<std::string> DesktopSystem::Environment(std::string_view name) const {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

Hardware DesktopSystem::GetHardware() const {
    int kilohertz = 0;
    // If the file cannot be opened, the variable keeps its 0.
    std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz;
    return {kilohertz / 1000, SDL_GetCPUCount(), SDL_GetSystemRAM()};
}

void DesktopSystem::OpenUrl(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Warning("Not opening {}: it is not a web address", url);
    } else if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    }
}

void DesktopSystem::Vibrate(Seconds length) {
    // The flag is set before the attempt, so a failure is logged once and not tried again.
    if (!std::exchange(hasLookedForMotor_, true)) {
        try {
            motor_ = std::make_unique<Motor>();
        } catch (const Error& error) {
            Log::Debug("Vibration is off: {}", error.what());
        }
    }
    if (!motor_) return;
    if (length > 0s) {
        // Dividing by 1ms gives a plain count: 0.25 s becomes 250.
        SDL_HapticRumblePlay(motor_->device.get(), 0.6F, static_cast<Uint32>(length / 1ms));
    } else {
        SDL_HapticRumbleStop(motor_->device.get());
    }
}

}  // namespace Engine
