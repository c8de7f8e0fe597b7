/*
 * Shifts each vertex up or down by a sine of its `x` and of the running time.
 */
#include "framework/ui/ui_wave_animation.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Kestrune {

REGISTER_COMPONENT(UIWaveAnimation);

void UIWaveAnimation::ModifyMesh(std::vector<Engine::Vertex>& vertices) {
    const float phase = static_cast<float>(Engine::Runtime::Current().Time().count()) * _waveSpeed;
    for (Engine::Vertex& vertex : vertices) {
        // The shift stays within the amplitude, 5 either way by default. With positive settings
        // the wave travels towards smaller `x`.
        vertex.position.y += _waveAmplitude * std::sin(vertex.position.x * _waveFrequency + phase);
    }
}

void UIWaveAnimation::Load(Engine::Fields& fields) {
    fields.Read("_waveAmplitude", _waveAmplitude);
    fields.Read("_waveFrequency", _waveFrequency);
    fields.Read("_waveSpeed", _waveSpeed);
}

}  // namespace Kestrune
