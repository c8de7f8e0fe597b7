// The jump scare: a claw or a lightning flash over the whole screen. It hides itself after one run, and tells
// nobody. A scare that is armed or playing when it is armed again, or stopped, ends there as if it had run:
// nothing of it is left to play later or to hide its carrier under a newer failure.
#pragma once

#include <optional>

#include "engine/anim/rig.h"
#include "framework/core/anodelet.h"

namespace Kestrune {

class FailAni final : public ANodelet {
public:
    enum class FailAniType { zhua, shandian };

    /// The overlay; empty until its layout has arrived.
    Engine::Ref<Engine::Node> uiFailani;
    Engine::Ref<Engine::Node> uiParent;

    /// Hides `parent`, and builds the overlay under it.
    void LoadGo(Engine::Node& parent, FailAniType failAniType);
    /// Shows this node at once and plays the scare after `time`; at its end this node hides too.
    void ShowFailAin(Engine::Seconds time) { Arm(time, Ending::HideCarrier); }
    /// The same, but this node stays.
    void ShowFailAin2(Engine::Seconds time) { Arm(time, Ending::KeepCarrier); }
    /// Ends an armed or playing scare at once, as a revive must; nothing when none is under way.
    void Stop();

private:
    enum class Ending { HideCarrier, KeepCarrier };

    void Build(const Engine::Template& layout, FailAniType type);
    void Arm(Engine::Seconds time, Ending ending);
    void ShowFail(Ending ending);
    void Finish(Ending ending);

    Engine::Ref<Engine::Rig> fail_;
    /// The scare from its arming to its end.
    std::optional<Ending> underWay_;
    /// A scare that fell due before the layout arrived.
    std::optional<Ending> overdue_;
};

}  // namespace Kestrune
