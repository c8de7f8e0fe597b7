// Rolls the daily sign-in over to a new day at start-up, and starts loading the reward and shop tables.
#pragma once

#include "game/controller.h"

namespace Kestrune {

class DailyController final : public IController {
public:
    static constexpr int kDaysInCycle = 7;

    void Init() override;
    ControllerType GetControllerType() const override { return ControllerType::DailySigin; }

    /// Whether the player has signed in today.
    bool isSigined() const;
};

}  // namespace Kestrune
