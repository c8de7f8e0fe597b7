// Decides how many ticks of logic each drawn frame gets, so that logic runs at 60 Hz whatever the display
// does.
#pragma once

#include <algorithm>

#include "engine/core/time.h"

namespace Engine {

class FramePacer {
public:
    /// How long to sleep before the next frame. `now` is real time from any fixed moment.
    Seconds TimeToNextFrame(Seconds now) const { return std::max(due_ - now, Seconds{}); }

    /// At least one. Being up to a tick late is let pass, so that the jitter of a 60 Hz display never doubles
    /// a tick; time lost to a long stall is given up rather than raced through.
    int TicksFor(Seconds now) {
        constexpr int kMostTicks = 15;
        const int behind = static_cast<int>(std::clamp((now - due_) / kTick, 0.0, double{kMostTicks}));
        if (behind == kMostTicks) due_ = now;
        const int ticks = behind == kMostTicks ? 1 : 1 + behind;
        due_ += ticks * kTick;
        return ticks;
    }

private:
    Seconds due_{};
};

}  // namespace Engine
