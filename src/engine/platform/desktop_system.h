// The real calendar, environment, browser and rumble motor.
#pragma once

#include "engine/core/platform.h"

namespace Engine {

class DesktopSystem final : public System {
public:
    DesktopSystem();
    ~DesktopSystem() override;

    UtcTime Now() const override;
    std::chrono::seconds UtcOffset() const override;
    std::optional<std::string> Environment(std::string_view name) const override;
    Hardware GetHardware() const override;
    /// Only http and https: the desktop would run whatever else it was given.
    void OpenUrl(const std::string& url) override;
    /// On the first haptic device, if there is one.
    void Vibrate(Seconds length) override;

private:
    struct Motor;
    std::unique_ptr<Motor> motor_;
    bool hasLookedForMotor_ = false;
};

}  // namespace Engine
