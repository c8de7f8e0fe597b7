// A canvas scaler that matches whichever side keeps the whole layout on the screen.
#pragma once

#include "engine/ui/canvas.h"

namespace Kestrune {

class CanvasScalerEx final : public Engine::CanvasScaler {
    void HandleScaleWithScreenSize() override;
};

}  // namespace Kestrune
