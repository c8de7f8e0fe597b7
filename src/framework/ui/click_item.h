// The tap effect: it jumps to every press, and plays the rig of its child "SkeletonGraphic" and a click.
#pragma once

#include "engine/anim/rig.h"
#include "framework/core/anodelet.h"

namespace Kestrune {

class ClickItem final : public ANodelet {
public:
    void InitEvent() override;

private:
    void Update() override;

    Engine::Ref<Engine::Rig> skeletonGraphic_;
};

}  // namespace Kestrune
