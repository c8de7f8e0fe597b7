/*
 * Chooses the matched side just before the base class scales by it.
 */
#include "framework/ui/canvas_scaler_ex.h"

#include "engine/scene/registry.h"

namespace Kestrune {

REGISTER_COMPONENT(CanvasScalerEx);

void CanvasScalerEx::HandleScaleWithScreenSize() {
    using Engine::kScreenSize;
    // Ratios of 1.5 across and 2 down give 0; equal ratios give 1.
    matchWidthOrHeight =
        kScreenSize.x / referenceResolution.x < kScreenSize.y / referenceResolution.y ? 0 : 1;
    CanvasScaler::HandleScaleWithScreenSize();
}

}  // namespace Kestrune
