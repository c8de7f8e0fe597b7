#include "framework/ui/ui_wave_animation.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Kestrune {

REGISTER_COMPONENT(UIWaveAnimation);

void UIWaveAnimation::ModifyMesh(std::vector<Engine::Vertex>& vertices) {
    const float phase = static_cast<float>(Engine::Runtime::Current().Time().count()) * waveSpeed;
    for (Engine::Vertex& vertex : vertices) {
        vertex.position.y += waveAmplitude * std::sin(vertex.position.x * waveFrequency + phase);
    }
}

void UIWaveAnimation::Load(Engine::Fields& fields) {
    fields.Read("waveAmplitude", waveAmplitude);
    fields.Read("waveFrequency", waveFrequency);
    fields.Read("waveSpeed", waveSpeed);
}

}  // namespace Kestrune
