// Bends the graphic on its node along a travelling sine wave.
#pragma once

#include "engine/ui/screen.h"

namespace Kestrune {

class UIWaveAnimation final : public Engine::MeshModifier {
public:
    float _waveAmplitude = 5;
    float _waveFrequency = 1;
    float _waveSpeed = 1;

    void ModifyMesh(std::vector<Engine::Vertex>& vertices) override;
    void Load(Engine::Fields& fields) override;
};

}  // namespace Kestrune
