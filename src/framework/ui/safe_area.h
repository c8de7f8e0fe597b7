// Fits its node to the part of the screen that no notch or rounded corner covers.
#pragma once

#include "engine/scene/node.h"

namespace Kestrune {

class SafeArea final : public Engine::Component {
public:
    /// The last one created; empty if there is none.
    static Engine::Ref<SafeArea> Instance();

    /// `safeArea` is in reference pixels from the bottom left corner.
    void ApplySafeArea(const Engine::Rect& safeArea);

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Kestrune
